#pragma once

#include "layout/designed_layout.h"
#include "ui_u_frmMain.h"
#include "window_rules/main_window_state.h"

#include <QWidget>

#include <array>
#include <optional>

class DetailWindow;
class ResultsAnnouncement;

// The main window: the antenna drawing with its seven dimension labels, the two inputs and
// the buttons. Its layout lives in u_frmMain.ui.
class TfrmMain : public QWidget, private Ui::TfrmMain
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The windows that "Toppunktet" and "Butterfly" open; they are created after this one.
    void setDetailWindows(DetailWindow* toppPunkt, DetailWindow* butterfly);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private slots:
    // A slot so that benchmarks and tools can run it by name without a window event.
    void RecalcDimensions();

private:
    void btnExitClick();
    void Button1Click();
    void Button2Click();
    void FormShow();
    void fseFrekvensChange();
    void fseHjorneHoydeChange();

    void describeResults(const QString& side, const QString& height);
    void describeFields();
    void layOutDetailWindows();
    void readDecimalSeparator();
    qreal layoutScaleForFont() const;
    QSize frameExtent() const;
    void layOut();
    void layOutAgain();
    void fitFontToLayout();
    void placeOnDesktop();

    MainWindowState m_state; // the fields' values, the separator and what the labels show
    std::array<DimensionLabel*, MainWindowState::labels.size()> m_dimensionLabels{};
    std::optional<DesignedLayout> m_layout; // recorded once the form is set up
    qreal m_layoutScale = 1.0;
    DetailWindow* m_frmToppPunkt = nullptr;
    DetailWindow* m_frmButterfly = nullptr;
    ResultsAnnouncement* m_resultsAnnouncement = nullptr;
    QString m_spokenResults; // the results as the fields' descriptions speak them
};
