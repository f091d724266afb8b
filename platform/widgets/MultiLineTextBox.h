#pragma once

#include <QPlainTextEdit>

// A multi-line text box with a vertical scroll bar: it holds at most MaxLength characters,
// a line break counting as the two characters CR LF it stands for, and raises Change after
// every change of its text, by the user or by code. A full box refuses what is typed beyond
// the limit and takes of a paste or drop only what fits; the text already in it stays. A box
// for a Windows-1252 file refuses in the same way the characters that file cannot hold. A
// locked box can be read and selected but not edited.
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

    // On: characters that Windows-1252 cannot hold are refused, whichever way they come.
    void setWindows1252Only(bool only);

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    // The length as the limit counts it.
    static int countedLength(const QString &text);

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void keepWithinLimit();
    void keepHeldCharacters();
    void replaceText(const QString &kept);
    // The text without the characters the box refuses.
    QString held(const QString &text) const;
    // What the selection may be replaced by, as the limit counts it.
    int room() const;
    // The start of text that fits into room; line breaks as "\n".
    static QString fitting(const QString &text, int room);

    int m_maxLength = 0;
    bool m_windows1252Only = false;
    bool m_cutting = false;
};
