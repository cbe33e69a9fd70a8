// The hover popup of a hidden or output neuron: its output over the whole
// input square as a heat map, and its outputs on the four XOR patterns.
#pragma once

#include "training/inspection.h"
#include "ui/widgets/number_format.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QPainter;

class NeuronPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGrid = 96;  // heat map cells per side

    explicit NeuronPopup(QWidget* parent);

    // Shows the popup for `neuron` under `weights` at `globalPos`.
    void showFor(Neuron neuron, const WeightVector& weights, QPoint globalPos, const NumberFormat& format);
    // Writes its numbers in `format` from now on, at once if it is shown.
    void setNumberFormat(const NumberFormat& format);
    // Follows new weights; the same weights as shown cost nothing.
    void follow(const WeightVector& weights);

    Neuron neuron() const { return m_neuron; }
    QString title() const;
    // The neuron's output in heat map cell (column, row): column 0 is x1 = 0,
    // the last column x1 = 1; row 0 is x2 = 1, the last row x2 = 0.
    double cell(int column, int row) const
    {
        return m_cells[static_cast<std::size_t>(row) * kGrid + static_cast<std::size_t>(column)];
    }
    // The legend's colour bar under the heat map, in the popup's coordinates.
    QRect legendBar() const;
    // One line per XOR pattern, then the logic function they form, if they clearly form one.
    QStringList tableLines() const;
    // The same lines for any four outputs, as the neurons' descriptions read them.
    static QStringList tableLines(const std::array<double, 4>& outputs, const NumberFormat& format);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void compute();
    void drawLegend(QPainter& painter) const;

    Neuron m_neuron = Neuron::Output;
    WeightVector m_weights{};
    NumberFormat m_format;
    std::vector<double> m_cells = std::vector<double>(std::size_t{kGrid} * kGrid);
    std::array<double, 4> m_outputs{};
    QImage m_heat;
};
