// Every number the window writes, in the user's locale. CTest runs this suite
// once in the C locale and once in a generated Spanish one, where the C library
// itself writes decimal commas.
#include "form_fixture.h"

#include "ui/inspection/inspection_layer.h"
#include "ui/widgets/network_diagram.h"
#include "ui/widgets/neuron_popup.h"
#include "ui/window/trainer_unit.h"

#include <QRegularExpression>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace {

using LocaleWindowTest = FormTest;

// The decimal separator of the user's locale as the system itself has it: the
// C library's on Linux, the user locale's on Windows (which Wine takes from LC_ALL).
std::string SystemSeparator()
{
#ifdef _WIN32
    wchar_t separator[8] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return QString::fromWCharArray(separator).toStdString();
#else
    return nl_langinfo(RADIXCHAR);
#endif
}

// The separator the captions must use; in a Spanish run, only once the C
// library really has the Spanish locale (a missing one falls back to "C").
QString ExpectedSeparator()
{
    if (!qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("es")))
        return QStringLiteral(".");
    EXPECT_EQ(SystemSeparator(), ",") << "LC_ALL=" << qPrintable(qEnvironmentVariable("LC_ALL"))
                                      << " is not generated; scripts/install-deps.sh generates it";
    return QStringLiteral(",");
}

TEST_F(LocaleWindowTest, EveryNumberReadsAsTheNumberItIs)
{
    const QString sep = ExpectedSeparator();
    EXPECT_EQ(form->decimalSeparator(), sep);
    const QRegularExpression threeDecimals(QStringLiteral("^-?\\d+%1\\d{3}$").arg(QRegularExpression::escape(sep)));

    slide(form->TrackBar2, 1012);
    EXPECT_EQ(caption("Ltasa"), "1" + sep + "012");

    click(form->Button1);
    click(form->Button3);
    for (const char* name :
         {"lw11", "lw12", "lw21", "lw22", "lv1", "lv2", "lu1", "lu2", "lu0", "lx1", "lx2", "ly", "ls"})
        EXPECT_TRUE(threeDecimals.match(caption(name)).hasMatch()) << name << ": " << caption(name).toStdString();
    EXPECT_EQ(caption("lx1"), "0" + sep + "000");

    SetWeights(state.net, {0.5, 0, 0, 0, -0.28, 0, 0, 0, 0});
    EXPECT_NE(form->inspection()->valueToolTip(form->lw11).indexOf("w11 = 0" + sep + "5\n"), -1);
    NetworkState zero;
    const QStringList lines =
        NeuronPopup::tableLines(PatternOutputs(GetWeights(zero), Neuron::Output), NumberFormat(sep));
    EXPECT_EQ(lines.first(), QString::fromUtf8("[ 0  0]  →  0") + sep + "500");

    form->ClearErrors();
    form->AppendError(1.49);
    EXPECT_TRUE(waitFor([&] { return ReaderText(form->Chart1, QAccessible::Description).endsWith("1" + sep + "490"); }))
        << ReaderText(form->Chart1, QAccessible::Description).toStdString();
    const QRect plot = form->Chart1->plotArea();
    EXPECT_EQ(form->Chart1->pointToolTip(plot.center()), "X = 0, Y = 1" + sep + "490");
    EXPECT_NE(form->backpropTrainer()->rateText(form->numberFormat()).indexOf("pedidos 5" + sep + "0 ticks/s"), -1)
        << form->backpropTrainer()->rateText(form->numberFormat()).toStdString();
}

TEST_F(LocaleWindowTest, ALocaleChangeReachesWhatIsOpen)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(form.get(), &change);
    click(form->Button3);
    QTest::mouseMove(form->Shape5, form->Shape5->rect().center());
    NeuronPopup* popup = form->inspection()->neuronPopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->tableLines().first().endsWith(QStringLiteral("0.500")));

    // The value labels, the open popup and the track bars' descriptions follow
    // at once; no new value is needed.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QCoreApplication::sendEvent(form.get(), &change);
    EXPECT_EQ(caption("ly"), QStringLiteral("0,500"));
    EXPECT_TRUE(waitFor([&] { return form->ly->text() == QStringLiteral("0,500"); }));
    EXPECT_TRUE(popup->tableLines().first().endsWith(QStringLiteral("0,500")));
    EXPECT_EQ(form->TrackBar2->accessibleDescription(), QStringLiteral("tasa 1,000"));
    EXPECT_EQ(caption("lw11"), QStringLiteral("0,000"));
    EXPECT_EQ(caption("Ltasa"), QStringLiteral("1"));

    QLocale::setDefault(saved);
    QCoreApplication::sendEvent(form.get(), &change);
}

}  // namespace
