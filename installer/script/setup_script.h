#pragma once
// The process-wide script root.

#include "base/text.h"
#include "script/app_settings.h"

class SetupScript {
public:
    AppSettings& Settings() { return settings_; }
    const AppSettings& Settings() const { return settings_; }
    int ResultCode() const { return resultCode_; }
    void SetResultCode(int code) { resultCode_ = code; }

private:
    AppSettings settings_;
    int resultCode_ = 0;
};
