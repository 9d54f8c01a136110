#pragma once
// A one-line box for a decimal number, in the user's regional separators. While it has the focus it
// shows the number plainly with a fixed count of decimals and lets only a well-formed number be
// typed (a refused key beeps and types nothing); without the focus it paints the number itself,
// with thousands separators when asked. With a range set it keeps the focus while its value is
// outside it. The text is the only storage of the value.

#include <QLineEdit>

namespace widgets {

class NumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool showSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)

public:
    explicit NumEdit(QWidget* parent = nullptr);

    // Reads the text: its digits and its first decimal separator, everything else skipped; a text
    // that starts with '-' is negative. No digits at all reads as 0.
    double value() const;
    // Replaces the text with the value in fixed decimals, without thousands separators; a focused
    // box selects it all.
    void setValue(double value);

    // Digits after the decimal separator, in the text written and in what may be typed (0 to 255;
    // 0 refuses the separator). Setting it rewrites the text from the current value.
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);

    // Left, right (the default) or centred, for the typed text and the painted one alike. Hides
    // QLineEdit::setAlignment so that a focused box selects its text again when it changes.
    void setAlignment(Qt::Alignment alignment);

    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    // The range checked when the focus leaves; none while both are 0.
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }

    // What the box paints while it does not have the focus.
    QString formattedText() const;

signals:
    // The focus was about to leave with the value out of range; the box keeps it. Without a
    // receiver the box beeps instead.
    void outOfRange();
    // The focus left the box (in range, or with no range set): once per visit.
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The sound of a refused key or of a value out of range.
    virtual void beep();

private:
    enum class KeyKind { Pass, Char, Backspace, Copy, Cut, Paste, Refused };
    static KeyKind kindOf(const QKeyEvent* event);

    // The typing rules; false when the key is refused.
    bool type(KeyKind kind, QChar ch, QKeyEvent* event);
    void toggleSign();
    bool hasRange() const { return m_maxValue != 0 || m_minValue != 0; }
    bool inRange() const;
    QRect textArea() const;
    // The text typed so far, changed as inserting would, still fits the visible width.
    bool fits(const QString& inserted) const;

    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_maxValue = 0;
    double m_minValue = 0;
    // Between entering the box and leaving it; a window losing the activation or a popup does not
    // end the visit.
    bool m_entered = false;
    // The mouse press that gave the focus selects the whole text; the rest of that click is
    // swallowed so that it does not move the caret or drag a selection.
    bool m_clickSelects = false;
    bool m_swallowingClick = false;
};

} // namespace widgets
