#pragma once
// The contract every candidate routine follows: P1 arrives in EAX, P2 in EDX,
// the result leaves in EAX; EBX, ESI, EDI and EBP are preserved. Only the sign
// of the result counts. The caller passes no nil pointer and leaves at least
// one readable byte after each terminator.

#define STRCOMP_CALL __attribute__((regparm(2)))

typedef int (STRCOMP_CALL *TStrCompFunction)(const char *P1, const char *P2);
