// The main window, Form1: the network diagram, the evaluation panel, both
// trainers' panels and the error chart, with every handler.
#pragma once

#include "model/random_source.h"
#include "training/lesson_starts.h"
#include "training/network_view.h"
#include "training/program_state.h"
#include "training/session.h"
#include "ui/widgets/number_format.h"
#include "ui/widgets/tick_timer.h"
#include "ui/window/curve_sources.h"
#include "ui/window/trainer_host.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class ConnectionLines;
class ErrorChart;
class FrameFit;
class InspectionLayer;
class LargeChartWindow;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QRadioButton;
class QSlider;

class Shape;
class TrainerUnit;
class ValueLabel;

class TForm1 : public QWidget, public NetworkView, public TrainerHost {
    Q_OBJECT
public:
    // The outer size of the window, frame included, and the frame assumed where
    // the platform draws none.
    static constexpr QSize kOuterSize{941, 525};
    static constexpr QMargins kTypicalFrame{8, 30, 8, 8};
    static constexpr QPoint kScreenPosition{0, 116};

    TForm1(ProgramState& state, RandomSource& random, QWidget* parent = nullptr);
    ~TForm1() override;

    // NetworkView
    void ShowNetwork() override;
    void ShowWeights() override;
    void AppendError(double e) override;
    void ClearErrors() override;

    // How the window writes numbers now, and its decimal separator.
    const NumberFormat& numberFormat() const { return m_format; }
    const QString& decimalSeparator() const { return m_format.separator(); }
    QMessageBox* errorBox() const override { return m_errorBox; }
    // The hover views and what screen readers hear, over the layout.
    InspectionLayer* inspection() const { return m_inspection.get(); }
    // Each trainer's controls, keys and tick meter.
    TrainerUnit* backpropTrainer() const { return m_backprop; }
    TrainerUnit* geneticTrainer() const { return m_genetic; }

    // Network diagram
    ConnectionLines* Image1{};
    Shape *Shape1{}, *Shape2{}, *Shape3{}, *Shape4{}, *Shape5{};
    QLabel *Label1{}, *Label2{}, *Label3{}, *Label4{}, *Label5{}, *Label6{}, *Label7{};
    QLabel *Label8{}, *Label9{}, *Label10{}, *Label11{}, *Label12{};
    ValueLabel *lw11{}, *lw12{}, *lw21{}, *lw22{}, *lv1{}, *lv2{}, *lu1{}, *lu2{}, *lu0{};
    ValueLabel *lx1{}, *lx2{}, *ly{}, *ls{};

    // Evaluation
    QGroupBox* RadioGroup1{};
    QButtonGroup* RadioGroup1Items{};
    std::array<QRadioButton*, 4> RadioGroup1Buttons{};
    QPushButton* Button3{};

    // Backpropagation
    QFrame* Bevel2{};
    QLabel *Label18{}, *Label13{}, *Label14{}, *Ltasa{};
    QPushButton *Button1{}, *SpeedButton1{}, *Button4{};
    QSlider *TrackBar1{}, *TrackBar2{}, *TrackBar4{};
    TickTimer* Timer1{};

    // Genetic algorithm
    QFrame* Bevel1{};
    QLabel *Label16{}, *Label17{}, *Label15{};
    QPushButton *Button2{}, *SpeedButton2{};
    QSlider* TrackBar3{};
    TickTimer* Timer2{};

    ErrorChart* Chart1{};
    // "Ampliar gráfica" (F9, or the chart's menu): the chart in a window of its
    // own, opened or raised; the window while it is open.
    void showLargeChart();
    LargeChartWindow* largeChart() const;

    // Handlers, named after their control and event.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();
    void Timer1Timer();
    void Timer2Timer();
    // "Repetir el inicio" in the menus of "Inicializar" and "Inicializa".
    void RepeatBackpropStart();
    void RepeatPopulationStart();
    // A start of "Inicios de ejemplo": the track bars at its settings, then
    // the trainer's start with its seed.
    void StartLesson(const LessonStart& start);

    // How long after the error box is closed a failing tick stays quiet, so
    // that the user can stop the trainer before the box comes back.
    static constexpr int kTimerErrorQuietMs = 3000;

    // TrainerHost: runs a handler; an error it raises ends it and is shown in the error box.
    void runGuarded(const std::function<void()>& handler, Caller caller) override;

    // The user's actions on the program's state, with the weights' history.
    const Session& session() const { return m_session; }

signals:
    // A handler ran to its end: the program's state may have changed.
    void handled();

protected:
    void changeEvent(QEvent* event) override;
    // The Menu key and Shift+F10 that no control took: the focused control's context menu.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createDiagram();
    void createEvaluationPanel();
    void createBackpropPanel();
    void createGeneticPanel();
    // The error chart, its model's sources and its large view's key (in unit1_chart.cpp).
    void createChart();
    void connectHandlers();
    void createInspection();
    void addLessonStarts(TrainerUnit* unit, LessonStart::Trainer trainer);
    void setTabOrder();
    // Takes the decimal separator of the user's locale, into every widget that writes numbers.
    void readNumberFormat();
    // The name a curve kept now gets: the trainers that fed it, their settings.
    QString curveName() const;
    // What a screen reader is told: an action's result, the trainers' progress.
    void tell(const std::string& sentence) const;
    std::string separator() const { return m_format.separator().toStdString(); }
    QString progressText(const QWidget* askedOn) const;
    // F7 and F8 told what their step did.
    void tellBackpropStep() const;
    void tellGeneration() const;

    // Connects a signal to a handler, run through runGuarded.
    template <typename Sender, typename Signal>
    void route(Sender* sender, Signal signal, void (TForm1::*handler)(), Caller caller = Caller::User);
    void showError(const char* message, Caller caller);

    Session m_session;
    NumberFormat m_format;
    CurveSources m_curveSources;  // what fed the chart since it was last cleared
    QMessageBox* m_errorBox = nullptr;
    QElapsedTimer m_sinceErrorBoxClosed;            // invalid until the box is first closed
    std::unique_ptr<InspectionLayer> m_inspection;  // watches the controls: goes before them
    TrainerUnit* m_backprop = nullptr;
    TrainerUnit* m_genetic = nullptr;
    FrameFit* m_frameFit = nullptr;           // keeps the outer size under any window manager's frame
    QPointer<LargeChartWindow> m_largeChart;  // gone once the user closes it

    std::array<ValueLabel*, 9> m_weightLabels{};  // lw11 .. lu0, in WeightVector order
    // The trainer whose tick runs now (0 backpropagation, 1 genetic), and the
    // running trainers whose ticks keep failing, with the error's message.
    int m_ticking = -1;
    std::array<bool, 2> m_failing{false, false};
    std::string m_failure;
};
