// A label that acts on a click (pictures and labels used as buttons).
#pragma once

#include <QLabel>
#include <QMouseEvent>

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
        else
            QLabel::mouseReleaseEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};
