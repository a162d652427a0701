// The settings form of one drawing, with its commands Convert and Information.
#pragma once

#include "mshconvw/document.h"

namespace mshconvw {

class CMshconvwView : public classlib::CFormView {
 public:
  CMshconvwView(CMshconvwApp& app, CMshconvwDoc& document);

  void OnInitialUpdate() override;

 protected:
  void DoDataExchange(classlib::CDataExchange& exchange) override;

 private:
  QLayout* ModelControls();
  QLayout* PolygonControls();
  QLayout* ColorControls();

  void EnableAutofacetControls();
  void OnSmoothShading();
  void OnReferenceColorTable();
  void OnConvert();
  void OnInformation();

  CMshconvwApp& m_app;
  CMshconvwDoc& m_document;
  ConversionSettings m_settings;
};

}  // namespace mshconvw
