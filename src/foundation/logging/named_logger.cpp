#include "foundation/logging/named_logger.h"

#include <atomic>

namespace kovar {
namespace {

std::atomic<NamedLogger::Appender> rootAppender;
std::atomic<int> attachments;

} // namespace

void NamedLogger::Write(LogLevel level, std::string_view message) const {
    if (attachments > 0) {
        rootAppender.load()({_name, level, message});
    }
}

NamedLogger::Attachment::Attachment(Appender appender) {
    rootAppender = appender;
    ++attachments;
}

NamedLogger::Attachment::~Attachment() {
    --attachments;
}

} // namespace kovar
