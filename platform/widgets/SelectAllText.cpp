/*
 * Selects a line edit's whole text; a null box is ignored.
 */
#include "platform/widgets/SelectAllText.h"

#include <QLineEdit>

void SelectAllText(QLineEdit *box)
{
    if (box)
        box->setSelection(0, int(box->text().size()));
}
