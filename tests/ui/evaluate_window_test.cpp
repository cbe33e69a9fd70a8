// "Evaluar" as a user clicks it, and the error box of a failed handler.
#include "form_fixture.h"

#include <QRadioButton>

namespace {

using EvaluateWindowTest = FormTest;

// Object names for caption(). A name with no matching label yields the same "<no label …>" text
// each time, so a before/after comparison alone would not notice it; the start-up test's fixed
// values do.
const char* const kAllLabels[] = {"lw11", "lw12", "lw21", "lw22", "lv1", "lv2", "lu1",
                                  "lu2",  "lu0",  "lx1",  "lx2",  "ly",  "ls"};

TEST_F(EvaluateWindowTest, RightAfterStartUpShowsZerosAndOneHalf)
{
    click(form->Button3);
    // The std::string makes this a comparison of contents; two plain char pointers would be
    // compared by address.
    for (const char* name : kAllLabels)
        EXPECT_EQ(caption(name), name == std::string("ly") ? "0.500" : "0.000") << name;
    EXPECT_EQ(state.net.y, 0.5);
}

TEST_F(EvaluateWindowTest, ChosenExampleSetsTheInputsAndNothingElse)
{
    // Nine distinct weights, so a label wired to the wrong one shows up: the second value, -0.25,
    // must appear in lw12 and the third, 1, in lw21.
    SetWeights(state.net, {0.5, -0.25, 1, 2, 0.125, -1, 0.1, 0.2, 0.3});
    // The target and the single chart point are set beforehand to show that evaluating leaves both
    // alone.
    state.net.s = 1;
    form->AppendError(1.5);
    const WeightVector weights = GetWeights(state.net);

    click(form->RadioGroup1Buttons[2]);  // "Ej 3:  [ 0  1]"
    click(form->Button3);
    EXPECT_EQ(state.net.x1, 0);
    EXPECT_EQ(state.net.x2, 1);
    EXPECT_EQ(caption("lx1"), "0.000");
    EXPECT_EQ(caption("lx2"), "1.000");
    EXPECT_EQ(caption("lw21"), "1.000");
    EXPECT_EQ(caption("lw12"), "-0.250");
    EXPECT_EQ(caption("lv1"), "0.125");
    EXPECT_EQ(caption("ls"), "1.000");
    EXPECT_EQ(GetWeights(state.net), weights);
    EXPECT_EQ(state.net.s, 1);
    EXPECT_EQ(points(), 1);

    click(form->RadioGroup1Buttons[3]);
    click(form->Button3);
    EXPECT_EQ(caption("lx1"), "1.000");
    EXPECT_EQ(caption("lx2"), "1.000");
}

TEST_F(EvaluateWindowTest, ValueLabelsGrowAndShrinkWithTheirText)
{
    auto* label = form->lw11;
    const int left = label->x();
    // The label shows a new caption, and takes its size, at the next frame.
    state.net.w11 = -1234.5;
    click(form->Button3);
    // Waits on text(), not caption(): caption() already gives the new value before the frame that
    // resizes the label, so the width would be read too early.
    ASSERT_TRUE(waitFor([&] { return label->text() == "-1234.500"; }));
    const int wide = label->width();
    state.net.w11 = 0;
    click(form->Button3);
    ASSERT_TRUE(waitFor([&] { return label->text() == "0.000"; }));
    EXPECT_LT(label->width(), wide);
    EXPECT_EQ(label->x(), left);
    EXPECT_EQ(label->width(), label->sizeHint().width());
}

TEST_F(EvaluateWindowTest, OverflowShowsTheErrorAndChangesNoLabel)
{
    // A successful evaluation first, so that the labels and net.y hold known results to compare
    // with after the failure.
    click(form->Button3);
    // exp(50000) is far beyond a double, which ends near exp(709). A handler that updated labels
    // before failing would leave -50000.000 in lu0.
    state.net.u0 = -50000;
    QStringList before;
    for (const char* name : kAllLabels)
        before << caption(name);

    click(form->Button3);
    ASSERT_TRUE(waitFor([&] { return form->errorBox()->isVisible(); }));
    EXPECT_EQ(form->errorBox()->text(), QStringLiteral("Floating point overflow."));
    QStringList after;
    for (const char* name : kAllLabels)
        after << caption(name);
    EXPECT_EQ(after, before);
    EXPECT_EQ(state.net.y, 0.5);

    // A click's own error is shown every time, however soon after the last.
    QTest::mouseClick(form->errorBox()->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(form->errorBox()->isVisible());
    // u0 is still -50000, so this click fails again; the box is checked at once, without waiting.
    click(form->Button3);
    EXPECT_TRUE(form->errorBox()->isVisible());

    // The program carries on: close the box, mend the weight, evaluate again.
    QTest::mouseClick(form->errorBox()->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(form->errorBox()->isVisible());
    state.net.u0 = 0;
    click(form->Button3);
    EXPECT_FALSE(form->errorBox()->isVisible());
    EXPECT_EQ(caption("lu0"), "0.000");
}

// Run by CTest a second time under a Spanish locale, where it expects a comma.
TEST_F(EvaluateWindowTest, UsesTheDecimalSeparatorOfTheUsersLocale)
{
    const bool spanish = qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("es"));
    EXPECT_EQ(form->decimalSeparator(), spanish ? QStringLiteral(",") : QStringLiteral("."));
    click(form->Button3);
    EXPECT_EQ(caption("ly"), spanish ? QStringLiteral("0,500") : QStringLiteral("0.500"));
}

TEST_F(EvaluateWindowTest, FollowsALocaleChangeAnnouncedWhileItRuns)
{
    // The default locale is process-wide, so it is kept here and put back below for the tests that
    // follow.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers before it returns, so the separator can be checked on the next line.
    QCoreApplication::sendEvent(form.get(), &change);
    EXPECT_EQ(form->decimalSeparator(), QStringLiteral(","));
    click(form->Button3);
    EXPECT_EQ(caption("ly"), QStringLiteral("0,500"));
    // The slider counts thousandths: 990 reads as 0,990.
    slide(form->TrackBar2, 990);
    EXPECT_EQ(caption("Ltasa"), QStringLiteral("0,990"));

    QLocale::setDefault(saved);
    QCoreApplication::sendEvent(form.get(), &change);
    click(form->Button3);
    // Built from the saved locale's own separator, so it holds whichever locale the run started
    // under.
    EXPECT_EQ(caption("ly"), QStringLiteral("0") + saved.decimalPoint() + "500");
}

}  // namespace
