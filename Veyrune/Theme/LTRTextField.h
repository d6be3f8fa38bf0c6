#pragma once

#include "UnstyledTextField.h"

// A borderless one-line field whose text starts at the left edge whatever
// the writing direction of the interface (e-mail addresses, titles that mix
// scripts). An e-mail field behaves exactly like a plain one; the kind only
// travels with it.
class LTRTextField : public UnstyledTextField
{
    Q_OBJECT

public:
    enum class ContentType { Plain, Email };

    LTRTextField(const QString& placeholder, ContentType contentType, QWidget* parent = nullptr);

    ContentType contentType() const { return m_contentType; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepLeftToRight();

    ContentType m_contentType;
};
