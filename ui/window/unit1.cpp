// The main window: its construction and wiring, the value display, the error
// guard and the handlers of every control. The layout, what the window tells a
// screen reader and the lesson starts are in unit1_{layout,speech,lessons}.cpp.
#include "ui/window/unit1.h"

#include "ui/chart/chart_events.h"
#include "ui/chart/error_chart.h"
#include "ui/core/spoken_text.h"
#include "ui/inspection/inspection_layer.h"
#include "ui/platform/frame_fit.h"
#include "ui/platform/platform_window.h"
#include "ui/widgets/network_diagram.h"
#include "ui/widgets/popup_menu.h"
#include "ui/widgets/value_label.h"
#include "ui/window/form_controls.h"
#include "ui/window/trainer_unit.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <array>

namespace {

const QString kCaption = QStringLiteral("Perceptrón Multicapa");
constexpr int kFontPixels = 11;

// A free sans with the metrics the fixed label boxes were laid out for.
QFont WindowFont()
{
#ifdef Q_OS_WIN
    // Windows has no Liberation Sans but always has Arial, whose widths
    // Liberation Sans was drawn to match: every text fits its box the same.
    QFont::insertSubstitution(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
#endif
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kFontPixels);
    return font;
}

}  // namespace

TForm1::TForm1(ProgramState& state, RandomSource& random, QWidget* parent)
    : QWidget(parent), m_session(state, random, *this)
{
    // Before any control exists, so that each gets its own interface from the start.
    InspectionLayer::installAccessibleInterfaces();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose);

    // The error box comes first: the trainers' keys work inside it too.
    m_errorBox = new QMessageBox(QMessageBox::Critical, kCaption, QString(), QMessageBox::Ok, this);
    m_errorBox->setObjectName(QStringLiteral("ErrorBox"));
    m_errorBox->setWindowModality(Qt::ApplicationModal);
    connect(m_errorBox, &QDialog::finished, this, [this] { m_sinceErrorBoxClosed.start(); });

    // The panels' frames go first so that everything else lies on top of them.
    Bevel2 = MakeBevel(this, "Bevel2", {32, 296, 369, 137});
    Bevel1 = MakeBevel(this, "Bevel1", {528, 296, 361, 137});
    createDiagram();
    createEvaluationPanel();
    createBackpropPanel();
    createGeneticPanel();
    createChart();

    connectHandlers();
    setTabOrder();
    createInspection();
    readNumberFormat();

    m_frameFit = new FrameFit(this, kOuterSize, kTypicalFrame);
    PlaceWhole(*this, kScreenPosition, kOuterSize);
}

// The inspection layer, a member, goes before QWidget's destructor deletes the
// controls it watches: the events of their teardown never reach it.
TForm1::~TForm1() = default;

template <typename Sender, typename Signal>
void TForm1::route(Sender* sender, Signal signal, void (TForm1::*handler)(), Caller caller)
{
    connect(sender, signal, this,
            [this, handler, caller] { runGuarded([this, handler] { (this->*handler)(); }, caller); });
}

void TForm1::createInspection()
{
    InspectedWidgets widgets;
    widgets.window = this;
    widgets.weights = m_weightLabels;
    widgets.values = {lx1, lx2, ly, ls};
    widgets.inputs = {Shape1, Shape2};
    widgets.neurons = {Shape3, Shape4, Shape5};
    widgets.connections = Image1;
    widgets.trackBars = {TrackBar1, TrackBar2, TrackBar3, TrackBar4};
    widgets.captions = {Ltasa, Label15};
    widgets.examples = RadioGroup1Buttons;
    // The timer's track bar tells the backpropagation rate; the genetic panel,
    // the genetic one, but for the gene count's controls, which tell what it means.
    widgets.rates = {
        {{TrackBar1}, [this] { return m_backprop->rateText(m_format); }},
        {{Bevel1, Label16, Button2, SpeedButton2}, [this] { return m_genetic->rateText(m_format); }},
        {{Label17, TrackBar3, Label15}, [this] { return InspectionLayer::geneCountText(TrackBar3->value()); }},
    };
    widgets.format = &m_format;
    widgets.chart = Chart1;
    widgets.bevels = {Bevel2, Bevel1};
    widgets.panels = {
        {QStringLiteral("Entrenamiento por BACKPROPAGATION"),
         {Button1, SpeedButton1, TrackBar1, TrackBar2, TrackBar4, Button4}},
        {QStringLiteral("Entrenamiento por ALGORITMO GENETICO"), {Button2, SpeedButton2, TrackBar3}},
    };
    widgets.progress = [this](const QWidget* askedOn) { return progressText(askedOn); };
    m_inspection = std::make_unique<InspectionLayer>(widgets, m_session, nullptr);
    connect(this, &TForm1::handled, m_inspection.get(), &InspectionLayer::stateChanged);
}

void TForm1::connectHandlers()
{
    // Connected only now that every control holds its initial setting, so no
    // handler runs while the window is being built.
    route(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    route(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    route(TrackBar1, &QSlider::valueChanged, &TForm1::TrackBar1Change);
    route(TrackBar2, &QSlider::valueChanged, &TForm1::TrackBar2Change);
    route(TrackBar3, &QSlider::valueChanged, &TForm1::TrackBar3Change);
}

void TForm1::setTabOrder()
{
    // The layout's own order, then the two toggles, which the layout leaves
    // out of it.
    const std::array<QWidget*, 15> order = {
        Button1,
        TrackBar1,
        TrackBar2,
        Chart1,
        Button2,
        Button3,
        RadioGroup1Buttons[0],
        RadioGroup1Buttons[1],
        RadioGroup1Buttons[2],
        RadioGroup1Buttons[3],
        TrackBar3,
        Button4,
        TrackBar4,
        SpeedButton1,
        SpeedButton2,
    };
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TForm1::runGuarded(const std::function<void()>& handler, Caller caller)
{
    const bool byTimer = caller == Caller::Timer;
    try {
        handler();
    } catch (const std::exception& error) {
        if (byTimer && m_ticking >= 0) {
            m_failing[static_cast<std::size_t>(m_ticking)] = true;
            m_failure = error.what();
        }
        showError(error.what(), caller);
        return;
    }
    if (byTimer && m_ticking >= 0)
        m_failing[static_cast<std::size_t>(m_ticking)] = false;
    emit handled();
}

void TForm1::showError(const char* message, Caller caller)
{
    // With a 1 ms timer a failing tick repeats a thousand times a second: one
    // box at a time is shown, and the ticks behind it fail quietly. Once it is
    // closed, ticks stay quiet for a while, long enough to reach "Entrenar" or
    // its shortcut; an error of the user's own click is always shown.
    if (m_errorBox->isVisible())
        return;
    if (caller == Caller::Timer && m_sinceErrorBoxClosed.isValid()
        && m_sinceErrorBoxClosed.elapsed() < kTimerErrorQuietMs)
        return;
    m_errorBox->setText(QString::fromUtf8(message) + QLatin1Char('.'));
    m_errorBox->show();
}

void TForm1::readNumberFormat()
{
    m_format = NumberFormat::fromLocale();
    Chart1->setNumberFormat(m_format);
    for (ValueLabel* label : findChildren<ValueLabel*>(Qt::FindDirectChildrenOnly))
        label->setNumberFormat(m_format);
    m_inspection->numberFormatChanged();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readNumberFormat();
    QWidget::changeEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // A key that no control took comes here. The Menu key and Shift+F10 open
    // the focused control's context menu, as on every platform. Qt does so
    // itself only for the Menu key on X11, whose menu is then open and takes
    // the key, and for Shift+F10 on Windows, which then never comes here: no
    // menu opens twice.
    if (IsContextMenuKey(*event)) {
        SendKeyboardContextMenu(focusWidget() ? focusWidget() : this, event->modifiers());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::ShowNetwork()
{
    ShowWeights();
    const NetworkState& net = m_session.state().net;
    lx1->setValue(net.x1, m_format);
    lx2->setValue(net.x2, m_format);
    ly->setValue(net.y, m_format);
    ls->setValue(net.s, m_format);
}

void TForm1::ShowWeights()
{
    const WeightVector weights = GetWeights(m_session.state().net);
    for (std::size_t i = 0; i < m_weightLabels.size(); ++i)
        m_weightLabels[i]->setValue(weights[i], m_format);
}

void TForm1::AppendError(double e)
{
    m_curveSources.appended();
    Chart1->append(e);
}

void TForm1::ClearErrors()
{
    m_curveSources.cleared();
    Chart1->clear();
}

QString TForm1::curveName() const
{
    return m_curveSources.name({m_session.state().backprop.learningRate, TrackBar1->value(), TrackBar3->value()},
                               m_format);
}

void TForm1::Button3Click()
{
    const int example = RadioGroup1Items->checkedId();
    m_session.evaluate(example);
    if (example >= 0)
        tell(spoken::Evaluation(example + 1, m_session.state().net.y, separator()));
}

void TForm1::Button1Click()
{
    m_session.initBackprop(TrackBar2->value());
    SetTimerInterval(Timer1, TrackBar1->value());
    tell(spoken::NewWeights(GetWeights(m_session.state().net), separator()));
}

void TForm1::RepeatBackpropStart()
{
    m_session.repeatBackpropStart(TrackBar2->value());
    SetTimerInterval(Timer1, TrackBar1->value());
    tell(spoken::NewWeights(GetWeights(m_session.state().net), separator()));
}

void TForm1::Button4Click()
{
    const WeightVector before = GetWeights(m_session.state().net);
    m_session.addNoise(TrackBar4->value());
    tell(spoken::Noise(TrackBar4->value(), before, GetWeights(m_session.state().net), separator()));
}

void TForm1::SpeedButton1Click()
{
    SetTimerEnabled(Timer1, SpeedButton1->isChecked());
    m_session.runningChanged(Trainer::Backprop, Timer1->isActive());
}

void TForm1::TrackBar1Change()
{
    const int before = Timer1->interval();
    SetTimerInterval(Timer1, TrackBar1->value());
    m_session.intervalChanged(before, Timer1->interval());
}

void TForm1::TrackBar2Change()
{
    m_session.setLearningRate(TrackBar2->value());
    SetAutoSizedText(Ltasa, m_format.value(m_session.state().backprop.learningRate));
}

void TForm1::Timer1Timer()
{
    m_ticking = 0;
    const CurveSources::Tick tick(m_curveSources, Trainer::Backprop);
    m_session.backpropTick();
}

void TForm1::Button2Click()
{
    m_session.initPopulation();
    tell(spoken::NewPopulation(GeneticState::kSize, GetWeights(m_session.state().net), separator()));
}

void TForm1::RepeatPopulationStart()
{
    m_session.repeatPopulationStart();
    tell(spoken::NewPopulation(GeneticState::kSize, GetWeights(m_session.state().net), separator()));
}

void TForm1::SpeedButton2Click()
{
    SetTimerEnabled(Timer2, SpeedButton2->isChecked());
    m_session.runningChanged(Trainer::Genetic, Timer2->isActive());
}

void TForm1::TrackBar3Change()
{
    SetAutoSizedText(Label15, QStringLiteral("Genes:%1").arg(TrackBar3->value()));
}

void TForm1::Timer2Timer()
{
    m_ticking = 1;
    const CurveSources::Tick tick(m_curveSources, Trainer::Genetic);
    m_session.generation(TrackBar3->value());
}
