#pragma once

#include <QValidator>

// For a line box whose text goes into a Windows-1252 file: characters the file cannot hold
// are refused as they are typed, pasted, dropped or committed by an input method; the rest
// of such a paste is kept, as a length limit keeps what fits.
class Windows1252Validator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
