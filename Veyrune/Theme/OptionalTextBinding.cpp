#include "OptionalTextBinding.h"

#include "Veyrune/Theme/State/OptionalText.h"

#include <QLineEdit>

void bindOptionalText(QLineEdit& field, std::function<std::optional<QString>()> read,
    std::function<void(std::optional<QString>)> write, const QString& fallback)
{
    field.setText(OptionalText::shown(read(), fallback));
    QObject::connect(
        &field, &QLineEdit::textEdited, &field, [&field, read, write, fallback](const QString& typed) {
            write(OptionalText::stored(typed));
            const QString shown = OptionalText::shown(read(), fallback);
            if (shown != field.text())
                field.setText(shown);
        });
}
