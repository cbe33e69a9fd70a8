// The random user and the model it checks the window against.
#include "random_use.h"

#include "training/evaluate.h"
#include "ui/chart/error_chart.h"
#include "ui/core/value_format.h"
#include "ui/widgets/value_label.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace {

// The model's display: it only keeps the chart's points.
class ModelView : public NetworkView {
public:
    // Keeps a reference, not a copy: the vector belongs to the RandomUser and must outlive this
    // view. RandomUser declares m_points before m_view, so the view is destroyed first.
    explicit ModelView(std::vector<double>& points) : m_points(points) {}
    void ShowNetwork() override {}
    void ShowWeights() override {}
    void AppendError(double e) override { m_points.push_back(e); }
    void ClearErrors() override { m_points.clear(); }

private:
    std::vector<double>& m_points;
};

// Runs one handler's logic on the model; an error ends it as in the window.
template <typename F>
void Quietly(F&& f)
{
    // Whatever f changed before it threw stays changed, so a step that fails halfway leaves its
    // partial result in the model for check() to compare. Swallowing the exception here also keeps
    // it from leaving a Qt slot.
    try {
        f();
    } catch (const std::exception&) {
    }
}

bool SameBits(double a, double b)
{
    // Comparing bits makes a NaN equal to the same NaN and tells 0.0 from -0.0; == would do the
    // opposite in both cases.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameNetwork(const NetworkState& a, const NetworkState& b)
{
    // Pointers to members let one loop compare all the doubles listed. A field of NetworkState
    // missing from this list would drift apart unnoticed.
    const double NetworkState::*const fields[] = {
        &NetworkState::w11, &NetworkState::w12, &NetworkState::w21, &NetworkState::w22, &NetworkState::v1,
        &NetworkState::v2,  &NetworkState::u1,  &NetworkState::u2,  &NetworkState::u0,  &NetworkState::h1,
        &NetworkState::h2,  &NetworkState::x1,  &NetworkState::x2,  &NetworkState::s,   &NetworkState::y,
    };
    for (const auto field : fields)
        if (!SameBits(a.*field, b.*field))
            return false;
    return a.patternCursor == b.patternCursor;
}

}  // namespace

RandomUser::RandomUser(TForm1& form, ProgramState& state, std::uint64_t seed)
    : m_form(form), m_state(state), m_engine(seed)
{
    // The window's handlers must already be connected at this point, because Qt runs slots in the
    // order they were connected and the model has to follow the window.
    connectModel();
}

int RandomUser::pick(int lo, int hi)
{
    // Both ends are included. The standard leaves the mapping from engine output to range to the
    // library, so a seed gives the same picks only with the same standard library.
    return std::uniform_int_distribution<int>(lo, hi)(m_engine);
}

void RandomUser::connectModel()
{
    // Connected after the window's own handlers, so each runs on the model
    // right after the window ran it, in the same order as the window.
    m_view = std::make_unique<ModelView>(m_points);
    // The slots outlive this function. They copy this local pointer, while the names captured by
    // reference below are themselves references to members or to the form, so those stay valid
    // after the return.
    NetworkView* view = m_view.get();
    // m_context is the last member declared and so the first destroyed, which cuts the connections
    // before the view, the points and the model go away.
    QObject* owner = &m_context;
    ProgramState& model = m_model;
    // The model matches the window only if both sources reseed alike and receive the same calls in
    // the same order; one extra draw on either side would separate the networks for good.
    CountingReseedRandom& random = m_modelRandom;
    TForm1& form = m_form;

    QObject::connect(form.Button1, &QPushButton::clicked, owner,
                     [&, view] { InitBackprop(model.net, model.backprop, random, *view, form.TrackBar2->value()); });
    QObject::connect(form.Button2, &QPushButton::clicked, owner,
                     [&, view] { InitPopulation(model.net, model.genetic, random, *view); });
    QObject::connect(form.Button3, &QPushButton::clicked, owner, [&, view] {
        Quietly([&] { EvaluateExample(model.net, form.RadioGroup1Items->checkedId(), *view); });
    });
    QObject::connect(form.Button4, &QPushButton::clicked, owner,
                     [&] { AddNoise(model.net, random, form.TrackBar4->value()); });
    // valueChanged fires only on a real change, so a drag that ends where it began and never
    // leaves that position keeps m_rateShown false, and check() goes on expecting the first text.
    QObject::connect(form.TrackBar2, &QSlider::valueChanged, owner, [&, this](int value) {
        model.backprop.learningRate = LearningRateAt(value);
        m_rateShown = true;
    });
    QObject::connect(form.TrackBar3, &QSlider::valueChanged, owner, [this] { m_genesShown = true; });
    QObject::connect(form.Timer1, &TickTimer::timeout, owner,
                     [&, view] { Quietly([&] { BackpropTick(model.net, model.backprop, *view); }); });
    // The slider is read at each tick, so a drag while the timer runs takes effect in the model
    // from the next generation on.
    QObject::connect(form.Timer2, &TickTimer::timeout, owner, [&, view] {
        Quietly([&] { GeneticTick(model.net, model.genetic, random, *view, form.TrackBar3->value()); });
    });
}

void RandomUser::waitTicks(TickTimer* timer, int ticks)
{
    // A stopped timer gives no ticks, so waiting for them would only use up the time limit.
    if (!timer->isActive())
        return;
    int seen = 0;
    // The lambda refers to the local counter, and no context object limits its life, so the
    // connection has to be cut before this function returns.
    const auto connection = QObject::connect(timer, &TickTimer::timeout, [&] { ++seen; });
    QElapsedTimer clock;
    clock.start();
    // The interval can be as long as 1000 ms, so the wait gives up after about 30 ms even if no
    // tick came. qWait runs the event loop that delivers the ticks; more than the number asked for
    // may arrive in one turn.
    while (seen < ticks && clock.elapsed() < 30)
        QTest::qWait(1);
    QObject::disconnect(connection);
}

void RandomUser::drag(QSlider* slider, int to)
{
    // A drag passes through a few positions on its way, each one reported.
    const int from = slider->value();
    // With from 10, to 20 and 3 stops, integer division gives 13, 16 and 20. The last stop is
    // exactly the target, since k equals stops there.
    const int stops = pick(1, 4);
    for (int k = 1; k <= stops; ++k)
        slider->setSliderPosition(from + (to - from) * k / stops);
}

void RandomUser::act()
{
    // A user cannot reach the window behind an open error box: first close it.
    if (m_form.errorBox()->isVisible()) {
        // Closing the box is the whole action of this step; step() still checks the window
        // afterwards.
        QTest::mouseClick(m_form.errorBox()->button(QMessageBox::Ok), Qt::LeftButton);
        return;
    }
    // The bounds below are running totals out of 100: for example, 68 to 96 waits for ticks (29 in
    // 100), and 97 to 99 plants the huge bias (3 in 100).
    const int action = pick(0, 99);
    if (action < 6)
        QTest::mouseClick(m_form.Button1, Qt::LeftButton);
    else if (action < 12)
        QTest::mouseClick(m_form.Button2, Qt::LeftButton);
    else if (action < 20)
        QTest::mouseClick(m_form.Button3, Qt::LeftButton);
    else if (action < 26)
        QTest::mouseClick(m_form.Button4, Qt::LeftButton);
    else if (action < 34)
        QTest::mouseClick(m_form.SpeedButton1, Qt::LeftButton);
    else if (action < 42)
        QTest::mouseClick(m_form.SpeedButton2, Qt::LeftButton);
    else if (action < 48)
        drag(m_form.TrackBar1, pick(0, 9) == 0 ? pick(1, 1000) : pick(1, 4));
    else if (action < 54)
        drag(m_form.TrackBar2, pick(0, 4000));
    else if (action < 58)
        drag(m_form.TrackBar3, pick(1, 9));
    else if (action < 62)
        drag(m_form.TrackBar4, pick(1, 50));
    else if (action < 68)
        QTest::mouseClick(m_form.RadioGroup1Buttons[static_cast<std::size_t>(pick(0, 3))], Qt::LeftButton);
    else if (action < 97)
        waitTicks(pick(0, 1) ? m_form.Timer1 : m_form.Timer2, pick(0, 5));
    else {
        // Push a bias so far that the next forward pass overflows.
        double NetworkState::*const targets[] = {&NetworkState::u0, &NetworkState::u1, &NetworkState::u2};
        // Drawn once and used for both networks, since planting different biases would make
        // check() report a difference. The value -1e6 is finite, so the weight check still passes
        // until a step goes wrong.
        const auto target = targets[pick(0, 2)];
        m_state.net.*target = -1e6;
        m_model.net.*target = -1e6;
    }
}

std::string RandomUser::step()
{
    act();
    return check();
}

std::string RandomUser::check() const
{
    // Problems are gathered rather than returned at the first one, so a failing step reports them
    // together; an empty string means that none was found.
    std::ostringstream problem;
    const QString sep = m_form.decimalSeparator();
    // The separator is escaped because a bare point would match any character. Texts such as
    // "-0.250" pass; "nan", "1e+06" or a number with two decimals do not.
    const QRegularExpression number(QStringLiteral("^-?[0-9]+") + QRegularExpression::escape(sep)
                                    + QStringLiteral("[0-9]{3}$"));
    // Each label is paired with its text from before any value is shown, which is accepted at any
    // time as well as a number.
    const std::pair<const ValueLabel*, const char*> labels[] = {
        {m_form.lw11, "lw11"}, {m_form.lw12, "lw12"}, {m_form.lw21, "lw21"}, {m_form.lw22, "lw22"}, {m_form.lv1, "lv1"},
        {m_form.lv2, "lv2"},   {m_form.lu1, "lu1"},   {m_form.lu2, "lu2"},   {m_form.lu0, "lu0"},   {m_form.lx1, "?"},
        {m_form.lx2, "?"},     {m_form.ly, "?"},      {m_form.ls, "?"},
    };
    for (const auto& [label, initial] : labels) {
        const QString text = label->caption();
        if (text != QLatin1String(initial) && !number.match(text).hasMatch())
            problem << "label shows '" << text.toStdString() << "'; ";
    }

    if (!SameNetwork(m_state.net, m_model.net))
        problem << "network differs from the model; ";
    if (!SameBits(m_state.backprop.learningRate, m_model.backprop.learningRate)
        || !SameBits(m_state.backprop.epochError, m_model.backprop.epochError))
        problem << "backpropagation values differ from the model; ";
    if (m_state.genetic.population != m_model.genetic.population)
        problem << "population differs from the model; ";
    for (const double w : GetWeights(m_state.net))
        if (!std::isfinite(w))
            problem << "weight not finite; ";
    // The condition is negated as a whole so that a NaN, which fails every comparison, is reported
    // too. The range leaves out -19.5 and includes 19.5.
    for (const Individual& individual : m_state.genetic.population)
        for (const double gene : individual)
            if (!(gene > -19.5 && gene <= 19.5))
                problem << "gene " << gene << " out of range; ";

    // The sizes are compared first, so the last point is read only when both sides hold the same
    // number of points and there is at least one.
    const ErrorSeries& series = m_form.Chart1->series();
    if (series.size() != expectedPoints())
        problem << "chart holds " << series.size() << " points, expected " << expectedPoints() << "; ";
    else if (!m_points.empty() && !SameBits(series.at(series.size() - 1), m_points.back()))
        problem << "last chart point differs from the trainer's; ";

    // findChildren searches the whole tree below the form, so a second box opened by repeated
    // failures is counted wherever it hangs.
    int boxes = 0;
    for (const QMessageBox* box : m_form.findChildren<QMessageBox*>())
        boxes += box->isVisible();
    if (boxes > 1)
        problem << boxes << " error boxes open; ";
    if (m_form.errorBox()->isVisible() && m_form.errorBox()->text() != QStringLiteral("Floating point overflow."))
        problem << "error box says '" << m_form.errorBox()->text().toStdString() << "'; ";

    // The label keeps its starting "1" until TrackBar2 first reports a change; from then on it
    // must show the current rate. The flag is never set back.
    const QString rate = m_rateShown
        ? QString::fromStdString(ValueFormat(m_state.backprop.learningRate, sep.toStdString()))
        : QStringLiteral("1");
    if (m_form.Ltasa->text() != rate)
        problem << "Ltasa shows '" << m_form.Ltasa->text().toStdString() << "'; ";
    const QString genes =
        m_genesShown ? QStringLiteral("Genes:%1").arg(m_form.TrackBar3->value()) : QStringLiteral("1");
    if (m_form.Label15->text() != genes)
        problem << "Label15 shows '" << m_form.Label15->text().toStdString() << "'; ";
    if (m_form.Timer1->isActive() != m_form.SpeedButton1->isChecked()
        || m_form.Timer2->isActive() != m_form.SpeedButton2->isChecked())
        problem << "a timer does not follow its Entrenar button; ";
    // This timer's interval in milliseconds is the slider's value itself, while Timer2 must stay
    // at 1 whatever the user does.
    if (m_form.Timer1->interval() != m_form.TrackBar1->value())
        problem << "Timer1 interval " << m_form.Timer1->interval() << " differs from its track bar; ";
    if (m_form.Timer2->interval() != 1)
        problem << "Timer2 interval changed; ";
    return problem.str();
}
