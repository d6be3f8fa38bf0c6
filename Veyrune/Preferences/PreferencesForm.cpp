#include "PreferencesForm.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace PreferencesForm {

QVBoxLayout* page(QWidget& view, const QString& title)
{
    view.setAccessibleName(title);
    view.setWindowTitle(title);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(18);
    auto* heading = new QLabel(title, content);
    heading->setFont(TextStyle::font(TextStyle::Size::Title));
    column->addWidget(heading);
    auto* outer = new QVBoxLayout(&view);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(ScrollPage::wrap(content, title, &view));
    return column;
}

QVBoxLayout* section(QVBoxLayout& page, const QString& header)
{
    auto* rows = new QVBoxLayout;
    rows->setSpacing(8);
    if (!header.isEmpty()) {
        auto* label = new QLabel(header);
        label->setFont(TextStyle::font(TextStyle::Size::Headline));
        rows->addWidget(label);
    }
    // The page's stretch stays last, so sections pile up from the top.
    const int stretch
        = page.count() > 0 && page.itemAt(page.count() - 1)->spacerItem() ? page.count() - 1 : -1;
    if (stretch < 0) {
        page.addLayout(rows);
        page.addStretch(1);
    } else {
        page.insertLayout(stretch, rows);
    }
    return rows;
}

QLabel* note(const QString& text, QWidget* parent, bool caption)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(TextStyle::font(caption ? TextStyle::Size::Caption : TextStyle::Size::Footnote));
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    return label;
}

QLabel* errorLine(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    TextStyle::setColor(*label, TextStyle::Color::Error);
    label->hide();
    return label;
}

void showError(QLabel& line, const QString& text)
{
    line.setText(text);
    line.setVisible(!text.isEmpty());
}

QWidget* labelled(const QString& label, QWidget* field, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(label, row), 1);
    line->addWidget(field);
    return row;
}

QWidget* switchRow(const QString& label, const QString& key, bool on, std::function<void(bool)> toggled,
    QWidget* parent, const QString& tip)
{
    auto* toggle = new ToggleSwitch;
    toggle->setObjectName(key);
    toggle->setText(label);
    toggle->setToolTip(tip);
    toggle->setChecked(on);
    QObject::connect(toggle, &ToggleSwitch::toggled, toggle, std::move(toggled));
    QWidget* row = labelled(label, toggle, parent);
    // The pointer meets the words first: the row's label shows the help too.
    row->setToolTip(tip);
    return row;
}

QWidget* switchRow(UserDefaults& defaults, const QString& label, const QString& key, bool fallback,
    QWidget* parent, const QString& tip)
{
    return switchRow(
        label, key, defaults.boolean(key, fallback), [&defaults, key](bool on) { defaults.set(key, on); },
        parent, tip);
}

} // namespace PreferencesForm
