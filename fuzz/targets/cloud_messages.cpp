// The message channel's polled replies.
#include "FuzzTarget.h"

#include "cloud/messages/LarkspurMessageThread.h"

STITCHWORK_FUZZ_TARGET(cloud_messages) {
    cloud::LarkspurMessageThread::ParseMessages(
        QByteArray(reinterpret_cast<const char*>(input.data()), qsizetype(input.size())));
}
