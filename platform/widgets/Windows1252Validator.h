#pragma once

#include <QValidator>

class QLineEdit;

// For a line box whose text goes into a Windows-1252 file and holds at most maxLength
// characters. Characters the file cannot hold are refused first, then what is left of a
// paste, drop or input-method commit is cut to the room in the box, as the comment box does:
// a refused character never takes the place of one that would have fitted. A typed key that
// the rule would change is refused whole, so the cursor, the selection and the undo history
// stay as they were.
class Windows1252Validator : public QValidator
{
    Q_OBJECT

public:
    // Becomes box's validator and its length limit: the box's own limit would cut a paste
    // before the characters it refuses were taken out.
    Windows1252Validator(int maxLength, QLineEdit *box);

    int maxLength() const { return m_maxLength; }
    State validate(QString &input, int &position) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether typed, put in place of the box's selection or at its cursor, stays whole.
    bool takesWhole(const QLineEdit &box, const QString &typed) const;

    int m_maxLength;
};
