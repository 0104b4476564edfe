#pragma once

class QCoreApplication;

// Makes a change of the desktop's font reach the windows as Qt's font-change events, where
// the platform does not do so itself.
void FollowDesktopFontChanges(QCoreApplication& application);
