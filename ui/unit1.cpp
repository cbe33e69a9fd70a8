// The main window: layout, value display, the error guard and the handlers of
// every control.
#include "ui/unit1.h"

#include "ui/error_chart.h"
#include "ui/frame_fit.h"
#include "ui/inspection_layer.h"
#include "ui/network_diagram.h"
#include "ui/tick_timer.h"
#include "ui/toggle_button.h"
#include "ui/trainer_unit.h"
#include "ui/value_format.h"
#include "ui/value_label.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace {

// Serves both as the window's title and as the title of the error box.
const QString kCaption = QStringLiteral("Perceptrón Multicapa");
constexpr int kFontPixels = 11;
constexpr int kBoldPixels = 13;

// A free sans with the metrics the fixed label boxes were laid out for.
QFont WindowFont()
{
    // The size is in pixels, not points, so the text keeps its size relative to the pixel
    // coordinates used for every control below.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kFontPixels);
    return font;
}

// Starts from the window's current font, so it gives the right family only after the constructor
// has called setFont.
QFont BoldFont(const QWidget* window)
{
    QFont font = window->font();
    font.setPixelSize(kBoldPixels);
    font.setBold(true);
    return font;
}

// A text label at `topLeft`, sized to its text unless a size is given.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft, bool bold, QSize size = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The font has to be set before the size is worked out, because sizeHint() and adjustSize()
    // both measure the text in the label's current font.
    if (bold)
        label->setFont(BoldFont(parent));
    label->move(topLeft);
    // A default QSize is -1 by -1 and so not valid, which selects adjustSize(). With {33, 16} the
    // height stays 16 and the width is 33 or the text's own width, whichever is larger.
    if (size.isValid())
        // A box too narrow for its text in this font grows to the right.
        label->resize(std::max(size.width(), label->sizeHint().width()), size.height());
    else
        label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                        bool toggle = false)
{
    // Both kinds are handed back as QPushButton. The parent owns the button, so callers keep a
    // plain pointer and never delete it.
    auto* button = toggle ? new ToggleButton(text, parent) : new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, const QRect& geometry, int min, int max, int position,
                      int tickEvery)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setGeometry(geometry);
    // The range must come before the value: a new slider runs from 0 to 99 and clamps what it is
    // given, so a position of 200 set first would end up as 99.
    slider->setRange(min, max);
    slider->setValue(position);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickEvery);
    return slider;
}

QFrame* MakeBevel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

// A trainer's timer: its ticks keep to a grid and late ones are caught up.
QTimer* MakeTimer(QObject* parent, const char* name, int interval)
{
    // The timer is only configured here. It stays idle until SetTimerEnabled starts it from a
    // toggle's handler.
    auto* timer = new TickTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    return timer;
}

// Starts or stops a timer; one that already runs is not restarted.
void SetTimerEnabled(QTimer* timer, bool enabled)
{
    // Calling start() on a running QTimer begins its interval anew and would delay the tick that
    // was due, so a request for the state it already has ends here.
    if (enabled == timer->isActive())
        return;
    if (enabled)
        timer->start();
    else
        timer->stop();
}

// Sets an interval; a running timer restarts only when the interval changes.
void SetTimerInterval(QTimer* timer, int interval)
{
    // Setting the interval of an active QTimer restarts its wait even when the number is the same.
    // Button1Click passes the track bar's value on each click, often unchanged, and must not push
    // back the next tick for that.
    if (timer->interval() != interval)
        timer->setInterval(interval);
}

// No layout manages these labels, so the box must be fitted again by hand. Label15, for one,
// starts as "1" and would cut off "Genes:5" if it kept its first size.
void SetAutoSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

}  // namespace

// The session receives a reference to the window before any control exists. Display methods such
// as ShowWeights and AppendError use the control pointers, so they may be called only once the
// constructor's body has created them.
TForm1::TForm1(ProgramState& state, RandomSource& random, QWidget* parent)
    : QWidget(parent), m_session(state, random, *this)
{
    // Before any control exists, so that each gets its own interface from the start.
    InspectionLayer::installAccessibleInterfaces();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    // Set before the controls are made, because MakeLabel measures text in this font and BoldFont
    // copies it.
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose);

    // The panels' frames go first so that everything else lies on top of them.
    Bevel2 = MakeBevel(this, "Bevel2", {32, 296, 369, 137});
    Bevel1 = MakeBevel(this, "Bevel1", {528, 296, 361, 137});
    createDiagram();
    createEvaluationPanel();
    createBackpropPanel();
    createGeneticPanel();
    Chart1 = new ErrorChart(QStringLiteral("Chart1"), {528, 16, 361, 233}, this);

    m_errorBox = new QMessageBox(QMessageBox::Critical, kCaption, QString(), QMessageBox::Ok, this);
    m_errorBox->setObjectName(QStringLiteral("ErrorBox"));
    m_errorBox->setWindowModality(Qt::ApplicationModal);
    // Each closing restarts the clock that showError reads. Until the first closing the clock is
    // not valid, so no quiet period applies to the first failure.
    connect(m_errorBox, &QDialog::finished, this, [this] { m_sinceErrorBoxClosed.start(); });

    // These steps depend on what came before: the separator is passed on to Chart1, the handlers
    // and the tab order need all the controls, and the inspection's rate texts call the two
    // trainers that connectHandlers creates.
    readDecimalSeparator();
    connectHandlers();
    setTabOrder();
    createInspection();

    m_frameFit = new FrameFit(this, kOuterSize, kTypicalFrame);
    move(kScreenPosition);
}

// The inspection layer, a member, goes before QWidget's destructor deletes the
// controls it watches: the events of their teardown never reach it.
TForm1::~TForm1() = default;

void TForm1::createDiagram()
{
    // Later siblings are stacked above earlier ones, so the lines come first. Shape3, at 208 to
    // 248 across and 109 to 149 down, lies wholly inside this rectangle and would otherwise be
    // covered by it.
    Image1 = new ConnectionLines(QStringLiteral("Image1"), {64, 72, 321, 185}, this);
    Shape1 = new Shape(QStringLiteral("Shape1"), {48, 64, 25, 25}, QColor(0x80, 0, 0), this);
    Shape2 = new Shape(QStringLiteral("Shape2"), {48, 240, 25, 25}, QColor(0x80, 0, 0), this);
    Shape3 = new Shape(QStringLiteral("Shape3"), {208, 109, 41, 41}, Qt::red, this);
    Shape4 = new Shape(QStringLiteral("Shape4"), {208, 177, 41, 41}, Qt::red, this);
    Shape5 = new Shape(QStringLiteral("Shape5"), {383, 153, 41, 41}, Qt::red, this);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Capa de Entrada"), {8, 32}, true);
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Capa Oculta"), {184, 56}, true);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Capa de Salida"), {352, 128}, true);

    // The w11 box ends at 104 + 33 = 137, one pixel into lw11, which starts at 136. The value
    // labels are created later and fill their background, so they stay on top where the boxes
    // meet.
    Label1 = MakeLabel(this, "Label1", QStringLiteral("w11:"), {104, 80}, true, {33, 16});
    Label5 = MakeLabel(this, "Label5", QStringLiteral("w12:"), {88, 120}, true, {33, 16});
    Label6 = MakeLabel(this, "Label6", QStringLiteral("w21:"), {96, 192}, true, {35, 16});
    Label7 = MakeLabel(this, "Label7", QStringLiteral("w22:"), {112, 224}, true, {33, 16});
    Label10 = MakeLabel(this, "Label10", QStringLiteral("v1:"), {272, 136}, true, {25, 16});
    Label11 = MakeLabel(this, "Label11", QStringLiteral("v2:"), {280, 184}, true, {25, 16});
    Label9 = MakeLabel(this, "Label9", QStringLiteral("u1:"), {208, 152}, true, {17, 16});
    Label8 = MakeLabel(this, "Label8", QStringLiteral("u2:"), {208, 224}, true, {17, 16});
    Label12 = MakeLabel(this, "Label12", QStringLiteral("u0:"), {384, 200}, true);

    // The ValueLabel constructor sizes itself in the inherited font, so the switch to the larger
    // bold font needs a second adjustSize(). The caption given here is a placeholder until the
    // first setValue.
    const auto value = [this](const char* name, QPoint topLeft, const char* caption) {
        auto* label = new ValueLabel(QString::fromLatin1(name), QString::fromLatin1(caption), topLeft, this);
        label->setFont(BoldFont(this));
        label->adjustSize();
        return label;
    };
    lw11 = value("lw11", {136, 80}, "lw11");
    lw12 = value("lw12", {120, 120}, "lw12");
    lw21 = value("lw21", {128, 192}, "lw21");
    lw22 = value("lw22", {144, 224}, "lw22");
    lv1 = value("lv1", {296, 136}, "lv1");
    lv2 = value("lv2", {304, 184}, "lv2");
    lu1 = value("lu1", {232, 152}, "lu1");
    lu2 = value("lu2", {232, 224}, "lu2");
    lu0 = value("lu0", {408, 200}, "lu0");
    lx1 = value("lx1", {8, 64}, "?");
    lx2 = value("lx2", {8, 240}, "?");
    ly = value("ly", {440, 160}, "?");
    ls = value("ls", {440, 144}, "?");
}

void TForm1::createEvaluationPanel()
{
    RadioGroup1 = new QGroupBox(QStringLiteral("Ejemplos para XOR:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(352, 8, 121, 89);
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    const std::array<QString, 4> items = {QStringLiteral("Ej 1:  [ 0  0]"), QStringLiteral("Ej 2:  [ 1  0]"),
                                          QStringLiteral("Ej 3:  [ 0  1]"), QStringLiteral("Ej 4:  [ 1  1]")};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(items[static_cast<std::size_t>(i)], RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        item->setGeometry(8, 16 + 17 * i, 109, 17);
        // The explicit id makes checkedId() return 0 to 3 from top to bottom, which Button3Click
        // passes straight to the session. Without it QButtonGroup would hand out negative ids.
        RadioGroup1Items->addButton(item, i);
        RadioGroup1Buttons[static_cast<std::size_t>(i)] = item;
    }
    // The group is exclusive, so once one item is checked there is always a checked one and
    // checkedId() does not return -1.
    RadioGroup1Buttons[0]->setChecked(true);
    Button3 = MakeButton(this, "Button3", QStringLiteral("Evaluar"), {352, 96, 121, 17});
}

void TForm1::createBackpropPanel()
{
    Label18 = MakeLabel(this, "Label18", QStringLiteral("Entrenamiento por BACKPROPAGATION:"), {48, 304}, true);
    Button1 = MakeButton(this, "Button1", QStringLiteral("Inicializar"), {56, 344, 81, 25});
    SpeedButton1 = MakeButton(this, "SpeedButton1", QStringLiteral("Entrenar"), {56, 384, 81, 25}, true);
    Label13 = MakeLabel(this, "Label13", QStringLiteral("Timer:"), {168, 336}, false);
    TrackBar1 = MakeTrackBar(this, "TrackBar1", {200, 336, 161, 33}, 1, 1000, 200, 100);
    Label14 = MakeLabel(this, "Label14", QStringLiteral("Tasa de Aprendizaje:"), {168, 368}, false);
    TrackBar2 = MakeTrackBar(this, "TrackBar2", {160, 384, 201, 33}, 0, 4000, 1000, 50);
    Ltasa = MakeLabel(this, "Ltasa", QStringLiteral("1"), {368, 384}, false);
    // This bar has no change handler. Its position is read when Button4 is clicked.
    TrackBar4 = MakeTrackBar(this, "TrackBar4", {40, 440, 97, 33}, 1, 50, 20, 5);
    Button4 = MakeButton(this, "Button4", QStringLiteral("Añadir Ruido"), {152, 440, 89, 25});
    // Must equal the starting position of TrackBar1. No handler is connected yet to copy it, and a
    // toggle pressed before the bar moves runs at this interval: 200 ms, or 5 ticks a second.
    Timer1 = MakeTimer(this, "Timer1", 200);
}

void TForm1::createGeneticPanel()
{
    Label16 = MakeLabel(this, "Label16", QStringLiteral("Entrenamiento por ALGORITMO GENETICO:"), {536, 304}, true);
    Button2 = MakeButton(this, "Button2", QStringLiteral("Inicializa"), {544, 344, 81, 25});
    SpeedButton2 = MakeButton(this, "SpeedButton2", QStringLiteral("Entrenar"), {544, 384, 81, 25}, true);
    Label17 = MakeLabel(this, "Label17", QStringLiteral("Tasa de Mutación"), {648, 352}, false);
    TrackBar3 = MakeTrackBar(this, "TrackBar3", {640, 384, 201, 25}, 1, 9, 1, 1);
    Label15 = MakeLabel(this, "Label15", QStringLiteral("1"), {848, 384}, false);
    // The interval stays at 1 ms, as no control changes it. TrackBar3 affects what a generation is
    // given, not how often one runs.
    Timer2 = MakeTimer(this, "Timer2", 1);
}

// Sends a control's signal through runGuarded. The lambda takes no arguments, so the new value
// that valueChanged carries is dropped and each handler reads its control itself.
template <typename Sender, typename Signal>
void TForm1::route(Sender* sender, Signal signal, void (TForm1::*handler)(), Caller caller)
{
    connect(sender, signal, this, [this, handler, caller] { runGuarded(handler, caller); });
}

void TForm1::createInspection()
{
    InspectedWidgets widgets;
    widgets.window = this;
    // The same order in which ShowWeights pairs the labels with the weights, lw11 first and lu0
    // last.
    widgets.weights = {lw11, lw12, lw21, lw22, lv1, lv2, lu1, lu2, lu0};
    widgets.values = {lx1, lx2, ly, ls};
    widgets.inputs = {Shape1, Shape2};
    widgets.neurons = {Shape3, Shape4, Shape5};
    widgets.connections = Image1;
    widgets.trackBars = {TrackBar1, TrackBar2, TrackBar3, TrackBar4};
    widgets.captions = {Ltasa, Label15};
    widgets.examples = RadioGroup1Buttons;
    // The timer's track bar tells the backpropagation rate; the genetic panel, the genetic one.
    widgets.rates = {
        {{TrackBar1}, [this] { return m_backprop->rateText(m_decimalSeparator); }},
        {{Bevel1, Label16, Label17, Label15, Button2, SpeedButton2, TrackBar3},
         [this] { return m_genetic->rateText(m_decimalSeparator); }},
    };
    // The address is passed, not a copy, so a separator replaced after a locale change can be seen
    // through it.
    widgets.separator = &m_decimalSeparator;
    m_inspection = std::make_unique<InspectionLayer>(widgets, m_session, nullptr);
    connect(this, &TForm1::handled, m_inspection.get(), &InspectionLayer::stateChanged);
}

void TForm1::connectHandlers()
{
    // Connected only now that every control holds its initial setting, so no
    // handler runs while the window is being built.
    route(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    route(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    // A slider reports each value it passes while being dragged, so these three handlers can run
    // many times in one movement and should stay cheap.
    route(TrackBar1, &QSlider::valueChanged, &TForm1::TrackBar1Change);
    route(TrackBar2, &QSlider::valueChanged, &TForm1::TrackBar2Change);
    route(TrackBar3, &QSlider::valueChanged, &TForm1::TrackBar3Change);

    // Each trainer's initialise button, toggle, timer and keys, the same way for both.
    m_backprop = new TrainerUnit(
        *this, {Button1, SpeedButton1, Timer1, &TForm1::Button1Click, &TForm1::SpeedButton1Click, &TForm1::Timer1Timer},
        {"retropropagación", "Entrenar por retropropagación (Ctrl+E); un paso: F7", "Un paso (F7)",
         "Timer de retropropagación cada %1 ms: %2", "ticks"},
        QKeySequence(Qt::CTRL | Qt::Key_E), Qt::Key_F7);
    // The braces fill Controls and Texts by position. The three handlers share one type, so
    // swapping two of them would still compile. Texts keeps bare char pointers, which is fine for
    // literals but not for temporary strings. The window is the unit's QObject parent and deletes
    // it.
    m_genetic = new TrainerUnit(
        *this, {Button2, SpeedButton2, Timer2, &TForm1::Button2Click, &TForm1::SpeedButton2Click, &TForm1::Timer2Timer},
        {"algoritmo genético", "Entrenar por algoritmo genético (Ctrl+G); un paso: F8", "Un paso (F8)",
         "Algoritmo genético cada %1 ms: %2", "generaciones"},
        QKeySequence(Qt::CTRL | Qt::Key_G), Qt::Key_F8);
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
    // Each call places one widget right after the one before it, so the chain must be built front
    // to back: 15 widgets take 14 calls. The QWidget:: prefix is needed because this class's own
    // setTabOrder hides the static one.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// Every handler wired in this window passes through here, because an exception must not travel
// through Qt's event loop. Handlers should throw types derived from std::exception, whose what()
// becomes the message.
void TForm1::runGuarded(void (TForm1::*handler)(), Caller caller)
{
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        showError(error.what(), caller);
        return;
    }
    // Reached only when the handler returned normally. After a failure the inspection layer is not
    // notified. The flag tells it whether a timer tick or something else caused the change.
    emit handled(caller == Caller::Timer);
}

void TForm1::showError(const char* message, Caller caller)
{
    // With a 1 ms timer a failing tick repeats a thousand times a second: one
    // box at a time is shown, and the ticks behind it fail quietly. Once it is
    // closed, ticks stay quiet for a while, long enough to reach "Entrenar" or
    // its shortcut; an error of the user's own click is always shown.
    if (m_errorBox->isVisible())
        return;
    // Only timer errors are held back, and only after the box has been closed at least once. The
    // first failing tick therefore shows the box at once.
    if (caller == Caller::Timer && m_sinceErrorBoxClosed.isValid()
        && m_sinceErrorBoxClosed.elapsed() < kTimerErrorQuietMs)
        return;
    // The full stop is added here, so messages should be thrown without one and encoded as UTF-8.
    m_errorBox->setText(QString::fromUtf8(message) + QLatin1Char('.'));
    // show() returns immediately, unlike exec(), so no nested event loop runs inside a handler.
    // Timers keep ticking behind the box, which is why its visibility is tested first.
    m_errorBox->show();
}

// With a comma as separator, 0.25 becomes "0,250" and 1 becomes "1,000".
QString TForm1::format(double v) const
{
    return QString::fromStdString(ValueFormat(v, m_decimalSeparatorUtf8));
}

void TForm1::readDecimalSeparator()
{
    // The default locale is the user's own unless the application set another.
    const QString point = QLocale().decimalPoint();
    // A separator that is not exactly one UTF-16 unit falls back to a point. Two copies are kept
    // and must change together: the QString for the chart, the rate texts and the inspection, and
    // the UTF-8 one for ValueFormat, where a single character may take several bytes.
    m_decimalSeparator = point.size() == 1 ? point : QStringLiteral(".");
    m_decimalSeparatorUtf8 = m_decimalSeparator.toStdString();
    Chart1->setDecimalSeparator(m_decimalSeparator);
}

void TForm1::changeEvent(QEvent* event)
{
    // The type test also protects construction: setFont can send a change event before Chart1
    // exists, and readDecimalSeparator uses Chart1.
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    QWidget::changeEvent(event);
}

// setValue only stores the number and starts a 16 ms timer if none is running, so calls 1 ms apart
// cost little and the label's text changes about once per display frame.
void TForm1::ShowNetwork()
{
    ShowWeights();
    const NetworkState& net = m_session.state().net;
    lx1->setValue(net.x1, m_decimalSeparatorUtf8);
    lx2->setValue(net.x2, m_decimalSeparatorUtf8);
    ly->setValue(net.y, m_decimalSeparatorUtf8);
    ls->setValue(net.s, m_decimalSeparatorUtf8);
}

void TForm1::ShowWeights()
{
    // Labels and weights are matched by index alone. This list must follow the order of
    // GetWeights, or numbers appear beside the wrong connection.
    const std::array<ValueLabel*, 9> labels = {lw11, lw12, lw21, lw22, lv1, lv2, lu1, lu2, lu0};
    const WeightVector weights = GetWeights(m_session.state().net);
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setValue(weights[i], m_decimalSeparatorUtf8);
}

void TForm1::AppendError(double e)
{
    Chart1->append(e);
}

void TForm1::ClearErrors()
{
    Chart1->clear();
}

void TForm1::Button3Click()
{
    m_session.evaluate(RadioGroup1Items->checkedId());
}

void TForm1::Button1Click()
{
    m_session.initBackprop(TrackBar2->value());
    // Comes second, so if initBackprop throws the interval is left as it was.
    SetTimerInterval(Timer1, TrackBar1->value());
}

void TForm1::Button4Click()
{
    m_session.addNoise(TrackBar4->value());
}

void TForm1::SpeedButton1Click()
{
    // A checkable button flips its state before it emits clicked, so isChecked() is already the
    // new state. A press by shortcut calls click() and takes the same path.
    SetTimerEnabled(Timer1, SpeedButton1->isChecked());
}

void TForm1::TrackBar1Change()
{
    SetTimerInterval(Timer1, TrackBar1->value());
}

void TForm1::TrackBar2Change()
{
    m_session.setLearningRate(TrackBar2->value());
    // The rate is read back from the session after it was set, so the label shows the value
    // actually in use and not the raw slider position. Read earlier, it would show the previous
    // rate.
    SetAutoSizedText(Ltasa, format(m_session.state().backprop.learningRate));
}

void TForm1::Timer1Timer()
{
    m_session.backpropTick();
}

void TForm1::Button2Click()
{
    m_session.initPopulation();
}

void TForm1::SpeedButton2Click()
{
    SetTimerEnabled(Timer2, SpeedButton2->isChecked());
}

void TForm1::TrackBar3Change()
{
    // Only the text changes here. The session gets the new number with the next generation.
    SetAutoSizedText(Label15, QStringLiteral("Genes:%1").arg(TrackBar3->value()));
}

void TForm1::Timer2Timer()
{
    // The bar is read afresh on every tick, so moving it during training takes effect without a
    // restart. A single step with F8 runs this same handler.
    m_session.generation(TrackBar3->value());
}
