#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Qt's accessibility factory for the windows' own widgets: the dimension labels, the pictures,
// the announcement of new results and the main window. Installed as the application starts.
QAccessibleInterface* AccessibleInterfaceFor(const QString& className, QObject* object);
