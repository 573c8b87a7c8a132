#pragma once
// Moving saves on the web page: a download of the browser's own, and the
// browser's file chooser; the page hands the picked file to akk_web_import.
#include "view/Services.h"

namespace akk {

class WebTransfer : public SaveTransfer {
public:
    void Download(const std::string& fileName, const std::vector<std::uint8_t>& bytes) override;
    void ChooseFile() override;
};

} // namespace akk
