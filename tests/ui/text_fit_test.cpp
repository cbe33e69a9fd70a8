// Every text of the window fits the widget that shows it, at the scale factor
// the run was started with (QT_SCALE_FACTOR; CTest runs it at 1 to 2).
#include "form_fixture.h"

#include "training/inspection.h"
#include "ui/inspection/inspection_layer.h"
#include "ui/widgets/neuron_popup.h"

#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <cmath>

namespace {

// The width a text takes in a font: its advance, or its ink where that reaches further.
int Needed(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right())));
}

std::string Describe(const QWidget* widget, const QString& text)
{
    return QStringLiteral("%1 \"%2\" at scale %3")
        .arg(widget->objectName(), text)
        .arg(widget->devicePixelRatioF())
        .toStdString();
}

class TextFitTest : public FormTest {
protected:
    // Every label of the window, the value labels among them, shows all its text.
    void expectLabelsFit()
    {
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->window() != form.get())
                continue;
            EXPECT_LE(Needed(label->font(), label->text()), label->contentsRect().width())
                << Describe(label, label->text());
        }
    }
};

TEST_F(TextFitTest, LabelsFitTheirTextsAsTheWindowOpens)
{
    expectLabelsFit();
}

TEST_F(TextFitTest, LabelsFitTheWidestValuesAndCaptions)
{
    for (const double v : {-1000000.0, -19.5, 123456.789, -0.0625}) {
        SetWeights(state.net, WeightVector{v, v, v, v, v, v, v, v, v});
        state.net.x1 = state.net.x2 = state.net.y = state.net.s = v;
        form->ShowNetwork();
        expectLabelsFit();
    }
    slide(form->TrackBar2, form->TrackBar2->maximum());
    slide(form->TrackBar3, form->TrackBar3->maximum());
    EXPECT_EQ(caption("Label15"), QStringLiteral("Genes:9"));
    expectLabelsFit();
}

TEST_F(TextFitTest, ButtonsRadioItemsAndPanelTitleFit)
{
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->window() != form.get())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(Needed(button->font(), button->text()), contents.width()) << Describe(button, button->text());
    }
    for (const QRadioButton* item : form->RadioGroup1Buttons) {
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = item->text();
        const QRect contents = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
        EXPECT_LE(contents.left() + Needed(item->font(), item->text()), item->width()) << Describe(item, item->text());
    }
    QStyleOptionGroupBox option;
    option.initFrom(form->RadioGroup1);
    option.text = form->RadioGroup1->title();
    option.textAlignment = form->RadioGroup1->alignment();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = form->RadioGroup1->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                   QStyle::SC_GroupBoxLabel, form->RadioGroup1);
    EXPECT_TRUE(form->RadioGroup1->rect().contains(title)) << Describe(form->RadioGroup1, option.text);
}

TEST_F(TextFitTest, ChartTitleAndAxisLabelsFit)
{
    ErrorChart* chart = form->Chart1;
    EXPECT_LE(Needed(chart->font(), chart->title()), chart->width()) << Describe(chart, chart->title());

    // A running number of seven digits and more ends the horizontal axis; its
    // label stays whole inside the chart, so nothing is drawn in the chart's
    // last pixel column.
    for (std::int64_t n : {1000001, 10000001}) {
        form->ClearErrors();
        for (std::int64_t i = 0; i < n; ++i)
            chart->append(1.0);
        const QImage image = chart->grab().toImage();
        const QRgb ground = chart->palette().color(QPalette::Window).rgb();
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(image.pixel(image.width() - 1, y), ground) << "row " << y << " with " << n << " points";
    }
}

TEST_F(TextFitTest, NeuronPopupTextsFit)
{
    NeuronPopup* popup = form->inspection()->neuronPopup();
    // The popup's margin around the heat map and beside the table.
    constexpr int kMargin = 8;
    QFont bold = popup->font();
    bold.setBold(true);
    for (const Neuron neuron : {Neuron::Hidden1, Neuron::Hidden2, Neuron::Output}) {
        popup->showFor(neuron, GetWeights(state.net), QPoint(0, 0), form->numberFormat());
        EXPECT_LE(Needed(bold, popup->title()), popup->width() - 2 * kMargin) << Describe(popup, popup->title());
    }
    const int tableWidth = popup->width() - NeuronPopup::kGrid - 3 * kMargin;
    QStringList texts = popup->tableLines();
    texts << QStringLiteral("Salida en cada ejemplo:");
    for (int table = 0; table < 16; ++table) {
        const std::array<double, 4> outputs = {double(table & 1), double(table >> 1 & 1), double(table >> 2 & 1),
                                               double(table >> 3 & 1)};
        texts << QStringLiteral("Función: %1").arg(QString::fromStdString(GateName(outputs)));
    }
    texts << QStringLiteral("Función: %1").arg(QString::fromUtf8(kUndecidedGate));
    for (const QString& text : texts)
        EXPECT_LE(Needed(popup->font(), text), tableWidth) << Describe(popup, text);
    EXPECT_LE(Needed(popup->font(), QStringLiteral("x1 →   (x2 ↑)")), NeuronPopup::kGrid);
    // The legend names the undecided band between its two ends, each centred
    // on its mark: the three texts keep apart.
    const double band = (kClearlyOne - kClearlyZero) * (popup->legendBar().width() - 1);
    const QString undecided = QString::fromUtf8(kUndecidedGate);
    for (const double end : {kClearlyZero, kClearlyOne}) {
        const QString mark = form->numberFormat().shortest(end);
        EXPECT_LE(Needed(popup->font(), mark) + Needed(popup->font(), undecided), band) << Describe(popup, mark);
    }
    popup->hide();
}

}  // namespace
