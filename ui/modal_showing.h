#pragma once

class QDialog;

// Shows `window` modally: the other windows take no input until it closes. On the desktop this
// returns once the window has closed, with its result. In a web page, which has no nested event
// loop, it returns at once and the window stays modal until it closes (QDialog::finished says
// when).
int ShowWindowModally(QDialog& window);
