// The context menus of the chart, "Inicializar", "Inicializa" and the two
// "Entrenar" buttons: they leave the event that opened them at once, open
// from the keyboard at the control, and go with the window, open or not.
#include "context_menu.h"
#include "form_fixture.h"

#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class ContextMenuTest : public FormTest {
protected:
    struct Control {
        QWidget* widget = nullptr;
        QString firstEntry;  // none for a control without a menu
        QPoint keyPoint;     // where a menu opened by a key opens, in the control
    };
    // Every control with a context menu, and one without.
    std::vector<Control> controls() const
    {
        const auto centre = [](const QWidget* w) { return w->rect().center(); };
        return {
            {form->Chart1, QStringLiteral("Conservar la curva"), form->Chart1->plotArea().center()},
            {form->Button1, QStringLiteral("Repetir el inicio"), centre(form->Button1)},
            {form->Button2, QStringLiteral("Repetir el inicio"), centre(form->Button2)},
            {form->SpeedButton1, QStringLiteral("Un paso (F7)"), centre(form->SpeedButton1)},
            {form->SpeedButton2, QStringLiteral("Un paso (F8)"), centre(form->SpeedButton2)},
            {form->TrackBar1, QString(), {}},
        };
    }

    static QString firstEntry(const QMenu* menu)
    {
        return menu->actions().isEmpty() ? QString() : menu->actions().first()->text();
    }

    // Closes every open menu as Escape does, and waits until they are gone.
    static void closeMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        EXPECT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }
};

TEST_F(ContextMenuTest, RightClickReturnsWithTheMenuOpen)
{
    for (const Control& control : controls()) {
        if (control.firstEntry.isEmpty())
            continue;
        SCOPED_TRACE(control.widget->objectName().toStdString());
        const QPointer<QMenu> menu = OpenWithoutWaiting([&] { RightClick(control.widget); });
        if (!menu) {
            ADD_FAILURE() << "no menu open when the right click returned";
            continue;
        }
        EXPECT_EQ(firstEntry(menu), control.firstEntry);
        // Still there once the event loop has run, deferred deletions too.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(menu.isNull());
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), menu.data());
        closeMenus();
        EXPECT_TRUE(waitFor([&] { return menu.isNull(); })) << "the menu outlived its closing";
    }
}

TEST_F(ContextMenuTest, MenuKeyAndShiftF10OpenTheFocusedControlsMenuAtTheControl)
{
    struct Key {
        const char* name = nullptr;
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}, {"Menu", Qt::Key_Menu, Qt::NoModifier}};
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const Control& control : controls())
        for (const Key& key : keys) {
            SCOPED_TRACE(control.widget->objectName().toStdString() + " " + key.name);
            control.widget->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), control.widget);
            // The platform hands a key to the focused control.
            const QPointer<QMenu> menu =
                OpenWithoutWaiting([&] { QTest::keyClick(control.widget, key.key, key.modifiers); });
            if (control.firstEntry.isEmpty()) {
                EXPECT_TRUE(menu.isNull()) << "a control without a menu opened one";
                closeMenus();
                continue;
            }
            if (!menu) {
                ADD_FAILURE() << "no menu opened";
                continue;
            }
            EXPECT_TRUE(menu->isVisible());
            EXPECT_EQ(firstEntry(menu), control.firstEntry);
            // At the control's point, moved left only as far as the screen's edge needs.
            const QPoint at = control.widget->mapToGlobal(control.keyPoint);
            const QRect geometry = menu->geometry();
            const int screenRight = menu->screen()->availableGeometry().right();
            EXPECT_EQ(geometry.top(), at.y());
            EXPECT_EQ(geometry.left(), std::min(at.x(), screenRight - geometry.width() + 1));
            closeMenus();
        }
}

// A window closed or destroyed while a menu, or its submenu, is open, or
// right after an entry was picked, takes the menu along and leaves nothing
// behind that the event loop would still reach.
TEST_F(ContextMenuTest, WindowGoesSafelyWithAMenuOpen)
{
    enum class Way { CloseThenDestroy, Destroy, PickThenDestroy };
    const std::pair<Way, const char*> ways[] = {{Way::CloseThenDestroy, "closed, then destroyed"},
                                                {Way::Destroy, "destroyed"},
                                                {Way::PickThenDestroy, "an entry picked, then destroyed"}};
    for (const auto& [way, wayName] : ways)
        for (const char* name : {"Chart1", "Button1", "SpeedButton1"}) {
            SCOPED_TRACE(std::string(name) + ", " + wayName);
            form = std::make_unique<TForm1>(state, random);
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            auto* control = form->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr);
            click(form->Button1);  // so that "Repetir el inicio" can be picked
            const QPointer<QMenu> menu = OpenWithoutWaiting([&] { RightClick(control); });
            ASSERT_FALSE(menu.isNull());
            QPointer<QMenu> submenu;
            if (control == form->Chart1) {
                // "Umbral", the chart's submenu, opened by keys.
                for (int i = 0; i < 5 && !(menu->activeAction() && menu->activeAction()->menu()); ++i)
                    QTest::keyClick(menu, Qt::Key_Down);
                ASSERT_TRUE(menu->activeAction() && menu->activeAction()->menu());
                QTest::keyClick(menu, Qt::Key_Right);
                submenu = menu->activeAction()->menu();
                ASSERT_TRUE(submenu->isVisible());
            }
            switch (way) {
            case Way::CloseThenDestroy:
                form->close();
                QTest::qWait(10);
                break;
            case Way::Destroy:
                break;
            case Way::PickThenDestroy:
                if (!submenu)
                    QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
                EXPECT_FALSE(menu->isVisible()) << "nothing was picked";
                break;
            }
            form.reset();
            QTest::qWait(10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(menu.isNull());
            EXPECT_TRUE(submenu.isNull());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    // The fixture's own window, for its end.
    form = std::make_unique<TForm1>(state, random);
}

}  // namespace
