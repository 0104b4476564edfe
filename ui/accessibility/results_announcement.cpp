#include "accessibility/results_announcement.h"

#include <QLabel>

ResultsAnnouncement::ResultsAnnouncement(QWidget* parent)
    : QWidget(parent)
    , m_text(new QLabel(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Flat review reads whatever Orca finds on the screen, a notification without size by its
    // role; this lies far above and left of the window, where Orca sees nothing to read. The
    // label is the notification's text for Orca's speech and braille alone.
    setGeometry(-10000, -10000, 0, 0);
    m_text->setGeometry(0, 0, 0, 0);
    // Shown first by a change: the results at the start are no news.
    hide();
}

void ResultsAnnouncement::announce(const QString& results)
{
    if (results == m_text->text())
        return;
    m_text->setText(results);
    if (!window()->isVisible())
        return;
    hide();
    show();
}
