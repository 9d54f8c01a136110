// Icons drawn on first use: nothing is drawn while the icon is only made, copied and set on a
// button; the first use draws it once for every copy; and from then on the icon gives what the
// made icon gives, at every size, device pixel ratio and mode.

#include "widgets/DeferredIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QToolButton>

namespace {

// The pixmaps are 16 and 32 device pixels wide at ratios 1 and 2, so both count as 16 logical
// units. The comparison test calls this once directly and once through deferredIcon, so it must
// draw the same pictures on each call.
QIcon twoScales()
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pm(16 * scale, 16 * scale);
        // Set before the painter opens, so that painting is in logical units: the same ellipse of
        // 12 units fills 12 pixels at ratio 1 and 24 at ratio 2.
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::darkGreen, 2));
        p.setBrush(scale == 1 ? Qt::yellow : Qt::cyan); // tells the two pictures apart
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// Goes through QIcon::paint instead of pixmap(), so the place chosen by the centred alignment is
// compared along with the picture.
QImage painted(const QIcon& icon, const QSize& area, QIcon::Mode mode)
{
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    icon.paint(&p, QRect(QPoint(0, 0), area), Qt::AlignCenter, mode);
    return image;
}

} // namespace

class TstDeferredIcon : public QObject {
    Q_OBJECT
private slots:
    void drawnOnceOnFirstUse()
    {
        int made = 0;
        // The lambda holds made by reference, so made is declared before the icons and the button
        // and outlives them all.
        const QIcon icon = widgets::deferredIcon([&made] {
            ++made;
            return twoScales();
        });
        const QIcon copy = icon;
        QToolButton button;
        button.setIcon(copy);
        button.setIconSize(QSize(16, 16));
        (void)button.sizeHint();
        QVERIFY(!icon.isNull());
        QCOMPARE(made, 0);

        // The first use goes through copy, the later ones through icon and the button at another
        // size or mode. The count stays 1 only if they all share one drawn icon.
        QVERIFY(!copy.pixmap(16).isNull());
        QCOMPARE(made, 1);
        QVERIFY(!icon.pixmap(32).isNull());
        QVERIFY(!button.icon().pixmap(16, QIcon::Disabled).isNull());
        QCOMPARE(made, 1);
    }

    void answersAsTheMadeIcon_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("mode");
        QTest::newRow("16 at 1") << QSize(16, 16) << 1.0 << int(QIcon::Normal);
        QTest::newRow("16 at 2") << QSize(16, 16) << 2.0 << int(QIcon::Normal);
        // Asks for 36 device pixels, more than the larger picture has; 12 at 2 asks for 24,
        // between the two pictures, and 10 at 1.5 for 15, just under the smaller.
        QTest::newRow("24 at 1.5") << QSize(24, 24) << 1.5 << int(QIcon::Normal);
        QTest::newRow("12 at 1") << QSize(12, 12) << 1.0 << int(QIcon::Normal);
        QTest::newRow("12 at 2") << QSize(12, 12) << 2.0 << int(QIcon::Normal);
        QTest::newRow("10 at 1.5") << QSize(10, 10) << 1.5 << int(QIcon::Normal);
        QTest::newRow("disabled") << QSize(16, 16) << 1.0 << int(QIcon::Disabled);
        QTest::newRow("disabled at 2") << QSize(16, 16) << 2.0 << int(QIcon::Disabled);
        QTest::newRow("selected 32") << QSize(32, 32) << 1.0 << int(QIcon::Selected);
    }

    void answersAsTheMadeIcon()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(int, mode);
        const auto m = QIcon::Mode(mode);
        const QIcon made = twoScales();
        const QIcon deferred = widgets::deferredIcon(twoScales);

        QCOMPARE(deferred.actualSize(size, m), made.actualSize(size, m));
        QCOMPARE(deferred.availableSizes(m), made.availableSizes(m));
        const QPixmap theirs = made.pixmap(size, ratio, m);
        const QPixmap ours = deferred.pixmap(size, ratio, m);
        QCOMPARE(ours.size(), theirs.size());
        QCOMPARE(ours.devicePixelRatio(), theirs.devicePixelRatio());
        // Both sides are brought to one format, so that only pixel values decide, not how each
        // pixmap stores them.
        QCOMPARE(ours.toImage().convertToFormat(QImage::Format_ARGB32),
                 theirs.toImage().convertToFormat(QImage::Format_ARGB32));
        const QSize area = size + QSize(7, 3); // centred, off the pixel grid's even split
        QCOMPARE(painted(deferred, area, m), painted(made, area, m));
    }
};

QTEST_MAIN(TstDeferredIcon)
#include "tst_deferredicon.moc"
