#include "u_frmMain.h"

#include "accessibility/results_announcement.h"
#include "accessibility/spoken_results.h"
#include "assets/pictures.h"
#include "detail_window.h"
#include "diagram_spots.h"
#include "dimension_label.h"
#include "layout/fitted_font.h"
#include "layout/layout_scale.h"
#include "layout/window_placement.h"
#include "platform/platform.h"
#include "window_rules/text_scale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <string_view>

TfrmMain::TfrmMain(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    // The fields' values and rules live in the window's state, configured by the form.
    for (FloatSpinEdit* field : {fseFrekvens, fseHjorneHoyde})
        field->useField(*m_state.field(field->objectName().toStdString()));
    m_layout.emplace(*this);
    m_resultsAnnouncement = new ResultsAnnouncement(this);
    readDecimalSeparator();
    // The dimension labels in the state's order, found once by their object names.
    for (std::size_t i = 0; i < m_dimensionLabels.size(); ++i) {
        const std::string_view name = MainWindowState::labels[i].name;
        m_dimensionLabels[i] = findChild<DimensionLabel*>(
            QLatin1StringView(name.data(), name.size()), Qt::FindDirectChildrenOnly);
        KeepTextDarkOnSpot(*m_dimensionLabels[i]);
    }
    layOut();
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
    for (FloatSpinEdit* field : {fseFrekvens, fseHjorneHoyde})
        connect(field, &FloatSpinEdit::markChanged, this, &TfrmMain::describeFields);

    btnExit->setFocus();
}

void TfrmMain::setDetailWindows(DetailWindow* toppPunkt, DetailWindow* butterfly)
{
    m_frmToppPunkt = toppPunkt;
    m_frmButterfly = butterfly;
    layOutDetailWindows();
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

bool TfrmMain::event(QEvent* event)
{
    // A new desktop font arrives here, not as a change of the window's own font. Its size
    // may call for another scale; the values typed stay as they are.
    if (event->type() == QEvent::ApplicationFontChange)
        layOutAgain();
    return QWidget::event(event);
}

// The layout, and the labels' sizes for the font it gives them.
void TfrmMain::layOutAgain()
{
    layOut();
    // The form's own labels; the results' announcement keeps its text out of sight.
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        label->adjustSize();
}

// The fields go after this window's own members, in QWidget's destructor, and lose the focus
// as the window is hidden there: what they say then must reach no member that is gone.
TfrmMain::~TfrmMain()
{
    for (FloatSpinEdit* field : {fseFrekvens, fseHjorneHoyde})
        disconnect(field, nullptr, this, nullptr);
}

void TfrmMain::RecalcDimensions()
{
    const auto texts = m_state.recalculated();
    if (!texts)
        return;
    const QString side = QString::fromStdString(texts->sideLength);
    const QString height = QString::fromStdString(texts->feedPointHeight);
    // Labels given the same text share one font, so it is measured once.
    QSize measuredSide;
    QSize measuredHeight;
    for (std::size_t i = 0; i < m_dimensionLabels.size(); ++i) {
        const bool showsSide =
            MainWindowState::labels[i].shows == MainWindowState::Result::SideLength;
        m_dimensionLabels[i]->setCaption(showsSide ? side : height,
                                         showsSide ? measuredSide : measuredHeight);
    }
    describeResults(side, height);
}

// Orca speaks a focused field's description after its caption and value, so each field
// describes the current results, the corner height with its hint after them; new results
// are announced as they come. A recalculation that leaves the results as they were changes
// nothing, and so says nothing.
void TfrmMain::describeResults(const QString& side, const QString& height)
{
    m_spokenResults = SpokenResults(side, height);
    describeFields();
    m_resultsAnnouncement->announce(m_spokenResults);
}

// A field that marks its text as no number says so first.
void TfrmMain::describeFields()
{
    const auto describe = [this](FloatSpinEdit* field, const QString& afterResults) {
        QString description = m_spokenResults + afterResults;
        if (field->marksInvalid())
            description = SpokenNoNumber() + u' ' + description;
        if (field->accessibleDescription() == description)
            return;
        field->setAccessibleDescription(description);
    };
    describe(fseFrekvens, QString());
    describe(fseHjorneHoyde, u' ' + fseHjorneHoyde->toolTip());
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
    m_state.setDecimalSeparator(SystemDecimalSeparator());
    fseFrekvens->readText();
    fseHjorneHoyde->readText();
}

// The scale that the text size asks for and the screen's available area allows the main window
// with its frame (see WindowLayoutScale).
qreal TfrmMain::layoutScaleForFont() const
{
    const QScreen* screen = this->screen();
    if (!screen)
        return 1.0;
    const qreal textScale =
        TextScale(PixelSizeOf(QApplication::font(), screen->logicalDotsPerInchY()));
    return WindowLayoutScale(textScale, m_layout->clientSize(), frameExtent(),
                             screen->availableGeometry().size());
}

// What the window manager's frame adds to the client area. Before the first showing it is not
// known; a title bar and borders as large as the common desktops draw them stand in for it.
QSize TfrmMain::frameExtent() const
{
    if (const QWindow* window = windowHandle(); window && window->isVisible()) {
        const QMargins frame = window->frameMargins();
        return {frame.left() + frame.right(), frame.top() + frame.bottom()};
    }
    return {16, 48};
}

// Every control, the picture and the font at the scale the user's text size asks for, and
// the detail windows with them.
void TfrmMain::layOut()
{
    const qreal scale = layoutScaleForFont();
    // A new font of the same scale leaves the layout, and a size the user gave the window, as
    // they are.
    if (scale != m_layoutScale || Image1->picture().isNull()) {
        m_layoutScale = scale;
        m_layout->layOutControls(m_layoutScale);
        resize(m_layout->clientSize(m_layoutScale));
        Image1->setPicture(LoadPicture(Picture::MainDiagram, devicePixelRatioF(), m_layoutScale));
        // Shrunk below the design the fields' arrows keep their size, take the room of the
        // field's text and are too small to touch: typing and the arrow keys stay.
        for (FloatSpinEdit* field : {fseFrekvens, fseHjorneHoyde})
            field->setButtonSymbols(m_layoutScale < 1 ? QAbstractSpinBox::NoButtons
                                                      : QAbstractSpinBox::UpDownArrows);
    }
    fitFontToLayout();
    layOutDetailWindows();
}

// As large as the main window.
void TfrmMain::layOutDetailWindows()
{
    for (DetailWindow* window : {m_frmToppPunkt, m_frmButterfly}) {
        if (window)
            window->setLayoutScale(m_layoutScale);
    }
}

// The desktop's font, as large as the fixed layout holds: each caption in front of its
// neighbours, the fields' texts for the current frequency and every corner height, the
// button captions, and the largest dimensions on their spots.
void TfrmMain::fitFontToLayout()
{
    // Solid green that every spot leaves right of and below its label's corner.
    const QSize spotRoom = Scaled(kSpotTextRoom, m_layoutScale);
    QList<TextRoom> texts = {
        {Label1->text(), RoomBefore(*Label1, *Label2, *fseFrekvens)},
        {Label2->text(), RoomBefore(*Label2, *Button1, *fseHjorneHoyde)},
        {fseFrekvens->textFor(fseFrekvens->value()), fseFrekvens->textRoom()},
        {fseHjorneHoyde->textFor(fseHjorneHoyde->maxValue()), fseHjorneHoyde->textRoom()},
    };
    for (const QPushButton* button : {btnExit, Button1, Button2})
        texts.append({button->text(), RoomIn(*button)});
    if (const auto longest = m_state.longest()) {
        for (const std::string& length : {longest->sideLength, longest->feedPointHeight})
            texts.append({QString::fromStdString(length), spotRoom});
    }
    setFont(FittedFont(QApplication::font(), texts, m_layoutScale));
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
