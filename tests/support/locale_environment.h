#pragma once

#include <QProcessEnvironment>
#include <QString>

// `environment` without the variables a program takes its languages and regional formats from
// (LANG, LANGUAGE, LC_*), then set to `locale` by LC_ALL where one is given: a child program
// in exactly the locale of a test, whatever the test was started in.
inline QProcessEnvironment InLocale(QProcessEnvironment environment, const QString& locale)
{
    for (const QString& name : environment.keys())
        if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
            environment.remove(name);
    if (!locale.isEmpty())
        environment.insert("LC_ALL", locale);
    return environment;
}
