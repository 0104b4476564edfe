#pragma once

// Whether the GUI platform can reach a display. Without one, Qt would abort with a long
// message about platform plugins; the program says so in one line instead.
bool DisplayAvailable(int argc, char** argv);
