#pragma once

class QCoreApplication;

// Qt's own words for this program (the fields' context menu, the role names and actions that
// screen readers are given, the message boxes' button, the command line's usage and errors) in
// the user's language: the first of the user's UI languages (QLocale::system().uiLanguages())
// that has them. Bokmål (nb, no) comes from the catalogue the program carries, as Qt has none;
// every other language from Qt's own, and English, Qt's source language, needs none. The
// program's own Norwegian texts are no translation and stay as they are.
//
// Installs the translator into `application`, which owns it: before any window is made, and
// before the accessibility bridge names its roles, which it does once, from the event loop.
void InstallQtTranslations(QCoreApplication& application);
