#pragma once

class frmDownLoad;
struct CamfetchState;

// The program's start: fixes the language, loads the download window, refuses displays of
// 256 colours or fewer, picks the text band's date pattern and shows the window. Answers the
// window, or null when the program is to end at once.
frmDownLoad *StartProgram(CamfetchState &state);
