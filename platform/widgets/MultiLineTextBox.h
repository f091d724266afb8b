#pragma once

#include <QPlainTextEdit>

// A multi-line text box with a vertical scroll bar: it holds at most MaxLength characters,
// a line break counting as the two characters CR LF it stands for, and raises Change after
// every change of its text, by the user or by code. A locked box can be read and selected
// but not edited.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    QString Text() const { return toPlainText(); }
    void setText(const QString &text);

    int MaxLength() const { return m_maxLength; }
    // 0: no limit. A text already longer is cut.
    void setMaxLength(int length);

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    // The length as the limit counts it.
    static int countedLength(const QString &text);

signals:
    void Change();

private:
    void keepWithinLimit();

    int m_maxLength = 0;
    bool m_cutting = false;
};
