#pragma once
// Makes a write past the process's file-size limit fail with EFBIG instead
// of ending the program with SIGXFSZ, so such a write is an error the
// program reports like any other failed write.
void TreatFileSizeLimitAsError();
