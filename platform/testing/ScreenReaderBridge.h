#pragma once

// Where the tests run as a screen reader has them (scripts/run-tests starts an accessibility
// bus and asks Qt to serve it), waits until Qt's accessibility is on, so that every test sees
// the events a screen reader gets. Elsewhere it returns at once.
void awaitScreenReaderBridge();
