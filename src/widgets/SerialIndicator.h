#pragma once
// A small round light: green while lit, grey while off. The owner decides when it is lit (e.g. while
// the reader's port is open) and sets its hint (tool tip).

#include <QWidget>

namespace widgets {

class SerialIndicator : public QWidget {
    Q_OBJECT
public:
    explicit SerialIndicator(QWidget* parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_lit = false;
};

} // namespace widgets
