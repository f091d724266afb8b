#pragma once

// Makes every Qt warning, critical message or failed assertion fail the running test: Qt
// says such things when our code misuses it, and a user's build would go on regardless.
void failTestsOnQtWarnings();
