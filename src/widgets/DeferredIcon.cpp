#include "DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace widgets {

namespace {

// Every copy of the icon shares one of these: the picture is drawn once for all of them.
struct Made {
    std::function<QIcon()> make;
    QIcon icon;
    const QIcon& get()
    {
        if (make) {
            icon = make();
            make = nullptr;
        }
        return icon;
    }
};

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<Made> made) : m_made(std::move(made)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        m_made->get().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_made->get().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_made->get().pixmap(size, 1.0, mode, state);
    }
    // `size` is in device pixels here: the made icon is asked in device-independent ones
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return m_made->get().pixmap(scale > 0 ? size / scale : size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_made->get().availableSizes(mode, state);
    }
    // asked when the icon is only set (a button lays itself out by it): not a reason to draw
    bool isNull() override { return m_made->make ? false : m_made->icon.isNull(); }
    QString key() const override { return QStringLiteral("tavro-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(m_made); }

private:
    std::shared_ptr<Made> m_made;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make)
{
    auto made = std::make_shared<Made>();
    made->make = std::move(make);
    return QIcon(new DeferredIconEngine(std::move(made)));
}

QIcon deferredDrawing(std::function<void(QPainter&)> draw)
{
    return deferredIcon([draw = std::move(draw)] {
        QIcon icon;
        for (const int scale : {1, 2}) {
            QPixmap pm(16 * scale, 16 * scale);
            pm.setDevicePixelRatio(scale);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            draw(p);
            p.end();
            icon.addPixmap(pm);
        }
        return icon;
    });
}

} // namespace widgets
