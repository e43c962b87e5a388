// Reaching a screen's controls from a test: by object name, through one
// helper, and picking an entry of a list as a click on it does.
#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// The control of the screen with this object name; null (and a failed
// expectation) when the screen has none.
template <class T = QWidget>
T* control(const QWidget* screen, const QString& name)
{
    T* found = screen ? screen->findChild<T*>(name) : nullptr;
    EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
    return found;
}

// The participant clicks entry `index` of a list: the list shows it and its
// Click runs (a change made in code runs nothing).
inline void pick(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}
