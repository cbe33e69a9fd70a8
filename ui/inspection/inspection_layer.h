// What the window offers a user who looks rather than acts: the neuron
// popups, the value and rate tooltips, and what screen readers are told.
#pragma once

#include "training/inspection.h"

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class Announcer;
class NeuronPopup;
class NumberFormat;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QSlider;
class QTimer;
class Session;
class Shape;
class ValueLabel;
struct ProgramState;

// The widgets the inspection side looks at, and nothing else of the window.
struct InspectedWidgets {
    // A hover text of several controls, worked out when shown.
    struct Hover {
        std::vector<QWidget*> widgets;
        std::function<QString()> text;
    };

    QWidget* window = nullptr;
    std::array<ValueLabel*, 9> weights{};  // lw11 .. lu0, in WeightVector order
    std::array<ValueLabel*, 4> values{};   // lx1, lx2, ly, ls
    std::array<QWidget*, 2> inputs{};      // the input neurons
    std::array<Shape*, 3> neurons{};       // hidden 1, hidden 2, output: the ones with a popup
    QWidget* connections = nullptr;        // the lines between the layers
    std::array<QSlider*, 4> trackBars{};   // timer, learning rate, genes, noise amplitude
    std::array<QLabel*, 2> captions{};     // the learning rate's and the genes' caption
    std::array<QRadioButton*, 4> examples{};
    std::vector<Hover> rates;          // the trainers' rate texts, the gene count's, and the controls that show them
    QWidget* chart = nullptr;          // where a key asks for the progress
    std::array<QWidget*, 2> bevels{};  // the trainers' panels' frames: backpropagation, genetic
    // A panel's heading and the controls in it, which Tab reaches among others'.
    struct Panel {
        QString heading;
        std::vector<QWidget*> widgets;
    };
    std::vector<Panel> panels;
    // What the trainers have done so far: which run, the points and the newest
    // error, and the end of `askedOn`'s view when it is zoomed; `askedOn` is
    // the chart a key asked on, null for the unasked update, which is empty
    // while no trainer runs.
    std::function<QString(const QWidget* askedOn)> progress;
    const NumberFormat* format = nullptr;  // how the window writes numbers now
};

// Looks at the widgets and the program's state without changing either:
// hovering and reading never move a weight, a caption or a chart point.
class InspectionLayer : public QObject {
    Q_OBJECT
public:
    InspectionLayer(const InspectedWidgets& widgets, const Session& session, QObject* parent);
    ~InspectionLayer() override;

    // Gives the window, the value labels and the toggles their own accessible
    // interfaces; done before the first of them is created.
    static void installAccessibleInterfaces();

    // The hover text of the gene count's controls at `genes` replacement draws per mutant.
    static QString geneCountText(int genes);

    NeuronPopup* neuronPopup() const { return m_neuronPopup; }
    // The hover text of a value label: the value to 17 digits and what last set it.
    QString valueToolTip(const ValueLabel* label) const;
    // The part of it that tells a backpropagation step: δ, input and rate, their
    // product as the trainer computed it and the change the weight stored.
    static QString backpropStepText(const WeightOrigin& origin, const NumberFormat& format);

    // The program's state may have changed.
    void stateChanged();
    // The window's number format changed: what is open is written again.
    void numberFormatChanged();
    // Tells a screen reader, once, what an action did.
    void tell(const QString& sentence);
    Announcer* announcer() const { return m_announcer; }
    // The space bar and the digits on `chart` ask for what they tell, told in
    // its own window: the window's chart from the start, a large view's once
    // it opens.
    void answerChartKeys(QWidget* chart);
    // A running trainer is told every this often, unasked.
    static constexpr int kProgressMs = 5000;
    // The key on the chart that asks for the progress at once; the digits 1
    // to 9 there ask for a weight's value to 17 digits and what last set it.
    static constexpr Qt::Key kProgressKey = Qt::Key_Space;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The names of the value labels that are not weights, in the order of InspectedWidgets.
    static constexpr std::array<const char*, 4> kValueNames = {"entrada x1", "entrada x2", "salida y", "objetivo s"};

    void watchHovers();
    void nameForScreenReaders();
    void showNeuronPopup(const Shape* shape);
    const NumberFormat& format() const { return *m_widgets.format; }
    const NetworkState& net() const;

    // A neuron's name with its outputs on the four examples and the function
    // they compute, composed when a screen reader asks for it.
    QString neuronName(std::size_t index) const;
    // The track bars' values in their units.
    void describeTrackBars();
    std::array<QString, 4> trackBarTexts() const;
    // A focused track bar moved: its value in its unit is told.
    void trackBarMoved(std::size_t index);
    void tellProgress();
    // A focused value label announces its new caption at most once a second.
    void followFocus(QWidget* now);
    // A control reached from outside its panel is heard with the panel's
    // heading first, in its description, until the focus leaves it.
    void markPanelEntry(QWidget* old, QWidget* now);
    const InspectedWidgets::Panel* panelOf(const QWidget* widget) const;
    QString panelPrefix(const QWidget* widget) const;
    // A key on the chart: whether it asked for something and was told.
    bool chartKey(QWidget* chart, const QKeyEvent& key);
    void announceCaption();

    InspectedWidgets m_widgets;
    const Session& m_session;
    NeuronPopup* m_neuronPopup = nullptr;
    QTimer* m_popupTimer = nullptr;     // follows the weights once per display frame
    QTimer* m_announceTimer = nullptr;  // watches the focused value label once a second
    QTimer* m_progressTimer = nullptr;  // tells a running trainer's progress every kProgressMs
    QTimer* m_trackBarTimer = nullptr;  // one telling of a moving track bar's value at a time
    std::size_t m_movedTrackBar = 0;
    Announcer* m_announcer = nullptr;
    QPointer<ValueLabel> m_focusedLabel;
    std::vector<QPointer<QWidget>> m_keyCharts;  // answerChartKeys'; null once closed
    QPointer<QWidget> m_enteredPanel;            // the control whose description carries its panel's heading
    QString m_enteredBase;                       // its description without the heading
    QString m_announcedCaption;
};
