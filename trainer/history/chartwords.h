#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// The progress page's pictures as a screen reader tells them.
namespace ChartWords {

// A chart's numbers: "Session 1: 7.5, Session 2: 8" with pointName the word
// of each point ("Session", "Day"), the values numbered from 1 and written
// with one decimal at most in locale's form; empty for no values.
QString Describe(const QString &pointName, const QList<double> &values, const QLocale &locale);

} // namespace ChartWords
