#pragma once
// A Qt line edit cuts its text at 32,767 characters unless told otherwise, and a map file holds
// texts of any length. Every single-line box that shows a stored text holds it whole, so that no
// window cuts the text when it stores the box again.

#include <QComboBox>
#include <QLineEdit>

#include <limits>

namespace orrelwick {

// The largest length Qt takes (its maximum is a plain int).
inline void HoldAnyLength(QLineEdit& box) { box.setMaxLength(std::numeric_limits<int>::max()); }

// The line edit of an editable combo box.
inline void HoldAnyLength(QComboBox& box)
{
    if (QLineEdit* edit = box.lineEdit())
        HoldAnyLength(*edit);
}

} // namespace orrelwick
