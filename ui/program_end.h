#pragma once

// Ends the program, as "Avslutt" and the main window's close box do. On the desktop the event
// loop returns and main() ends. In a web page the event loop never returns: the windows close
// and the page says that the program has ended.
void EndProgram();
