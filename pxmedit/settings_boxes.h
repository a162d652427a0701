// The group boxes that the form and the preferences both show.
#pragma once

#include "platform/classlib/form.h"

namespace pxmedit {

QWidget* readTypeBox(classlib::CForm& form, const classlib::Cells& types);
QWidget* writeTypeBox(classlib::CForm& form);
QWidget* sizeBox(classlib::CForm& form);
QWidget* depthBox(classlib::CForm& form, const classlib::Cells& depths);

/// `extra`, if any, goes below the two numbers.
QWidget* imageOrgBox(classlib::CForm& form, QWidget* extra = nullptr);
QWidget* paletteOrgBox(classlib::CForm& form, QWidget* extra = nullptr);

QWidget* transparencyBox(classlib::CForm& form);

}  // namespace pxmedit
