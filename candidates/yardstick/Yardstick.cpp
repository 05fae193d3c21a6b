/*
 * Builds the yardstick's table entry from its fixed name and thunk.
 */
#include "candidates/yardstick/Yardstick.h"

TCandidateEntry YardstickEntry() { return {YardstickName, LibraryStrcmpThunk}; }
