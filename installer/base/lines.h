#pragma once
// Destinations for the lines the installer writes (uninstall records).
// Portable: writers format into a LineSink; the file sink lives with the
// Windows file helpers.

#include <string>
#include <string_view>

namespace quorvex {

class LineSink {
public:
    virtual ~LineSink() = default;
    // Writes the characters and, when asked, carriage return and line feed.
    virtual void Write(std::string_view text, bool lineEnd) = 0;
    void Line(std::string_view text) { Write(text, true); }
};

// Collects the lines in memory.
class StringLineSink : public LineSink {
public:
    void Write(std::string_view text, bool lineEnd) override;
    const std::string& Content() const { return content_; }

private:
    std::string content_;
};

}  // namespace quorvex
