// The drawn parts of the network diagram: neurons and their connections.
#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>

// A filled circle with a black outline standing for one neuron.
class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(const QString& objectName, const QRect& geometry, QColor fill, QWidget* parent);
    QColor fill() const { return m_fill; }

    // The name a screen reader hears, composed when it asks (ComposedTextAccessible):
    // a text that follows a running trainer costs nothing until someone asks.
    void setSpokenName(std::function<QString()> compose) { m_spokenName = std::move(compose); }
    QString spokenName() const { return m_spokenName ? m_spokenName() : accessibleName(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    std::function<QString()> m_spokenName;
};

// The six connection lines between the layers, drawn three pixels wide on a
// transparent ground. Their end points are given in window coordinates.
class ConnectionLines : public QWidget {
    Q_OBJECT
public:
    ConnectionLines(const QString& objectName, const QRect& geometry, QWidget* parent);

    struct Line {
        QPoint from, to;
    };
    static const std::array<Line, 6> kLines;

protected:
    void paintEvent(QPaintEvent* event) override;
};
