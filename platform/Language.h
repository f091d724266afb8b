#pragma once

// The interface language index: 0 English, 1 German, 2 Spanish. A stored language
// setting (VELNOR / SOFTWARE / Language) is returned as it stands, even one with no
// table of its own; without one, the English name of the user locale's language
// decides ("German" 1, "Spanish" 2, anything else 0).
short GetLanguage();
