#include "chartwords.h"

#include <QStringList>

#include <cmath>

namespace ChartWords {

QString Describe(const QString &pointName, const QList<double> &values, const QLocale &locale)
{
    QStringList points;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double rounded = std::round(values[i] * 10) / 10;
        const QString number = locale.toString(rounded, 'f', rounded == std::floor(rounded) ? 0 : 1);
        points << pointName + QLatin1Char(' ') + QString::number(i + 1) + QStringLiteral(": ") + number;
    }
    return points.join(QStringLiteral(", "));
}

} // namespace ChartWords
