#pragma once

// Connects the error upload to this build: the crash-report package's report step and the
// version records the upload record reads.
void installErrorReporting();
