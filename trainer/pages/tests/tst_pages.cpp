#include <QtTest>
class TestPages : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(TestPages)
#include "tst_pages.moc"
