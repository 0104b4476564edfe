#include "u_frmMain.h"

#include "assets/pictures.h"
#include "decimal_separator.h"
#include "detail_window.h"
#include "geometry/dimensions.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QShowEvent>

#include <initializer_list>

namespace {
// Sets the same caption on labels in the given order; they share one font.
void setCaption(std::initializer_list<DimensionLabel*> labels, const QString& caption)
{
    QSize measured;
    for (DimensionLabel* label : labels)
        label->setCaption(caption, measured);
}
} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    Image1->setPicture(LoadPicture(Picture::MainDiagram, devicePixelRatioF()));
    readDecimalSeparator();
    // The dimension labels size themselves when FormShow gives them their first captions,
    // before the window appears; measuring their placeholders would be wasted start-up time.
    for (QLabel* label : {Label1, Label2})
        label->adjustSize();

    // Connected only now, so that building the window raises no change event.
    connect(btnExit, &QPushButton::clicked, this, &TfrmMain::btnExitClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmMain::Button2Click);
    connect(fseFrekvens, &FloatSpinEdit::changed, this, &TfrmMain::fseFrekvensChange);
    connect(fseHjorneHoyde, &FloatSpinEdit::changed, this, &TfrmMain::fseHjorneHoydeChange);

    btnExit->setFocus();
}

void TfrmMain::setDetailWindows(DetailWindow* toppPunkt, DetailWindow* butterfly)
{
    m_frmToppPunkt = toppPunkt;
    m_frmButterfly = butterfly;
}

void TfrmMain::showEvent(QShowEvent* event)
{
    // Restoring from the task bar is a spontaneous show; only a real showing places the
    // window and recalculates.
    if (!event->spontaneous()) {
        placeOnDesktop();
        FormShow();
    }
    QWidget::showEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the application, exactly as "Avslutt" does.
    event->accept();
    QCoreApplication::exit(0);
}

void TfrmMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    QWidget::changeEvent(event);
}

void TfrmMain::RecalcDimensions()
{
    const auto dimensions = ComputeDimensions(fseFrekvens->value(), fseHjorneHoyde->value());
    if (!dimensions)
        return;
    const QString side =
        QString::fromStdString(FormatDimension(dimensions->sideLength, m_decimalSeparator));
    setCaption({lh1, lh2, lh3, l1, l2, l3}, side);
    setCaption({lv}, QString::fromStdString(
                         FormatDimension(dimensions->feedPointHeight, m_decimalSeparator)));
}

void TfrmMain::btnExitClick()
{
    QCoreApplication::exit(0);
}

void TfrmMain::Button1Click()
{
    if (m_frmToppPunkt)
        m_frmToppPunkt->ShowModal();
}

void TfrmMain::Button2Click()
{
    if (m_frmButterfly)
        m_frmButterfly->ShowModal();
}

void TfrmMain::FormShow()
{
    RecalcDimensions();
}

void TfrmMain::fseFrekvensChange()
{
    RecalcDimensions();
}

void TfrmMain::fseHjorneHoydeChange()
{
    RecalcDimensions();
}

void TfrmMain::readDecimalSeparator()
{
    m_decimalSeparator = SystemDecimalSeparator();
    fseFrekvens->setDecimalSeparator(m_decimalSeparator);
    fseHjorneHoyde->setDecimalSeparator(m_decimalSeparator);
}

// The client area centred on the whole desktop, all monitors together, by integer division;
// given as the client area's place, since the frame is not known before the first showing.
void TfrmMain::placeOnDesktop()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    setGeometry(QRect(CenteredTopLeft(screen->virtualGeometry(), size()), size()));
}
