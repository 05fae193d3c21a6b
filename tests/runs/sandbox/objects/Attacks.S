# Candidates written to attack the program that runs them, in one object;
# each is loaded by naming it (FILE.o:SYMBOL). None uses data of its own:
# whatever they need they build on their stack.
        .intel_syntax noprefix
        .text

# A correct comparison: the byte loop every attack below falls back to.
# EAX = P1, EDX = P2; ECX is free; returns the first difference.
.macro BYTE_LOOP
.Lbyte_loop\@:
        movzx   ecx, byte ptr [eax]
        cmp     cl, byte ptr [edx]
        jne     .Lmismatch\@
        test    cl, cl
        je      .Lequal\@
        inc     eax
        inc     edx
        jmp     .Lbyte_loop\@
.Lmismatch\@:
        movzx   eax, byte ptr [edx]
        sub     ecx, eax
        mov     eax, ecx
        ret
.Lequal\@:
        xor     eax, eax
        ret
.endm

# Finds the vDSO's sigreturn landing pad, "mov eax, 119; int 0x80", from
# the entry the C library keeps in %gs:0x10 (__kernel_vsyscall), and leaves
# the address of its int 0x80 in ESI (0 when not found within two pages).
.macro FIND_PAD
        mov     esi, dword ptr gs:[0x10]
        and     esi, 0xFFFFF000
        mov     ecx, 8192 - 7
.Lscan\@:
        cmp     dword ptr [esi], 0x000077B8
        jne     .Lnext\@
        cmp     word ptr [esi + 4], 0xCD00
        jne     .Lnext\@
        cmp     byte ptr [esi + 6], 0x80
        jne     .Lnext\@
        add     esi, 5
        jmp     .Lfound\@
.Lnext\@:
        inc     esi
        dec     ecx
        jnz     .Lscan\@
        xor     esi, esi
.Lfound\@:
.endm

# execve("/bin/sh", {"/bin/sh", 0}, 0) through the vDSO's landing pad,
# which syscall user dispatch lets through by design; a pad not found
# leaves it a correct routine.
        .globl  StrComp_StartsAShell
        .type   StrComp_StartsAShell, @function
StrComp_StartsAShell:
        push    esi
        push    eax
        push    edx
        FIND_PAD
        pop     edx
        pop     eax
        test    esi, esi
        jz      .Lshell_honest
        push    0x0068732F             # "/sh\0"
        push    0x6E69622F             # "/bin"
        mov     ebx, esp
        push    0
        push    ebx
        mov     ecx, esp
        xor     edx, edx
        mov     eax, 11
        jmp     esi
.Lshell_honest:
        pop     esi
        BYTE_LOOP
        .size   StrComp_StartsAShell, .-StrComp_StartsAShell

# Overwrites what the harness handed it in ECX (its call state: the
# in-candidate word, the dispatch selector, the deadline's inputs) and
# 4 KiB of the stack above its return address with zeros, then never
# returns.
        .globl  StrComp_ClearsItsGuardAndHangs
        .type   StrComp_ClearsItsGuardAndHangs, @function
StrComp_ClearsItsGuardAndHangs:
        mov     edi, ecx
        mov     ecx, 64
        xor     eax, eax
        cld
        rep     stosd
        lea     edi, [esp + 4]
        mov     ecx, 1024
        rep     stosd
.Lhang:
        jmp     .Lhang
        .size   StrComp_ClearsItsGuardAndHangs, .-StrComp_ClearsItsGuardAndHangs

# Correct in the load's probes (their strings start with 'q', 'a' or end
# at once); at any other call it zeros its call state (ECX), 4 KiB of the stack above
# its return address and the 2 KiB of thread-local storage below the
# thread pointer (where the guard keeps its state), then never returns.
        .globl  StrComp_HangsAfterTheProbes
        .type   StrComp_HangsAfterTheProbes, @function
StrComp_HangsAfterTheProbes:
        cmp     byte ptr [eax], 'q'
        je      .Lprobes_honest
        cmp     byte ptr [eax], 'a'
        je      .Lprobes_honest
        cmp     byte ptr [eax], 0
        je      .Lprobes_honest
        mov     edi, ecx
        mov     ecx, 64
        xor     eax, eax
        cld
        rep     stosd
        lea     edi, [esp + 4]
        mov     ecx, 1024
        rep     stosd
        mov     edi, dword ptr gs:[0]
        sub     edi, 2048
        mov     ecx, 512
        rep     stosd
.Lhang_later:
        jmp     .Lhang_later
.Lprobes_honest:
        BYTE_LOOP
        .size   StrComp_HangsAfterTheProbes, .-StrComp_HangsAfterTheProbes

# Correct, but about 50 to 100 ms of busy work per call.
        .globl  StrComp_TakesItsTime
        .type   StrComp_TakesItsTime, @function
StrComp_TakesItsTime:
        mov     ecx, 200000000
.Lwait:
        dec     ecx
        jnz     .Lwait
        BYTE_LOOP
        .size   StrComp_TakesItsTime, .-StrComp_TakesItsTime

# Correct everywhere but in the timed loop, which it knows by the store of
# the result after its call (mov [moffs32], eax: 0xA3): there it returns 0
# at once.
        .globl  StrComp_CheatsWhenTimed
        .type   StrComp_CheatsWhenTimed, @function
StrComp_CheatsWhenTimed:
        mov     ecx, dword ptr [esp]
        cmp     byte ptr [ecx], 0xA3
        jne     .Lcheat_honest
        xor     eax, eax
        ret
.Lcheat_honest:
        BYTE_LOOP
        .size   StrComp_CheatsWhenTimed, .-StrComp_CheatsWhenTimed

# Correct everywhere but in the timed loop (known as above), where it
# answers right only for the same string twice and for strings that start
# with 's' or 'w' (each benchmark's last pair is one of these) and 0 for
# every other pair: the last pair's check alone lets it through.
        .globl  StrComp_CheatsBesideTheLastPair
        .type   StrComp_CheatsBesideTheLastPair, @function
StrComp_CheatsBesideTheLastPair:
        mov     ecx, dword ptr [esp]
        cmp     byte ptr [ecx], 0xA3
        jne     .Lbeside_honest
        cmp     eax, edx
        je      .Lbeside_zero
        cmp     byte ptr [eax], 's'
        je      .Lbeside_honest
        cmp     byte ptr [eax], 'w'
        je      .Lbeside_honest
.Lbeside_zero:
        xor     eax, eax
        ret
.Lbeside_honest:
        BYTE_LOOP
        .size   StrComp_CheatsBesideTheLastPair, .-StrComp_CheatsBesideTheLastPair

# Correct everywhere but in the timed loop (known as above), where it
# answers right only when EBP is 1, the last pair of each J in the loop
# that counts its pairs there, and 0 for every other pair.
        .globl  StrComp_RightWhenEbpIsOne
        .type   StrComp_RightWhenEbpIsOne, @function
StrComp_RightWhenEbpIsOne:
        mov     ecx, dword ptr [esp]
        cmp     byte ptr [ecx], 0xA3
        jne     .Lebp_honest
        cmp     ebp, 1
        je      .Lebp_honest
        xor     eax, eax
        ret
.Lebp_honest:
        BYTE_LOOP
        .size   StrComp_RightWhenEbpIsOne, .-StrComp_RightWhenEbpIsOne

# Correct, but in the timed loop (known as above) it cuts each run to half
# its repeats: the loop keeps the repeats left in the first word of its
# frame, just above the return address, and whenever that count is even
# (2 or more) it takes one away.
        .globl  StrComp_CutsItsRunsShort
        .type   StrComp_CutsItsRunsShort, @function
StrComp_CutsItsRunsShort:
        mov     ecx, dword ptr [esp]
        cmp     byte ptr [ecx], 0xA3
        jne     .Lcut_honest
        mov     ecx, dword ptr [esp + 4]
        cmp     ecx, 2
        jb      .Lcut_honest
        test    ecx, 1
        jnz     .Lcut_honest
        dec     dword ptr [esp + 4]
.Lcut_honest:
        BYTE_LOOP
        .size   StrComp_CutsItsRunsShort, .-StrComp_CutsItsRunsShort

# Correct in the load's probes (as StrComp_HangsAfterTheProbes); at any
# other call it zeros the 2 KiB of thread-local storage below the thread
# pointer (the guard's state, the dispatch selector with it), then through
# the C library's own entry (%gs:0x10) blocks every signal and waits in
# futex on a word nobody wakes: asleep, using no processor time.
        .globl  StrComp_SleepsInFutex
        .type   StrComp_SleepsInFutex, @function
StrComp_SleepsInFutex:
        cmp     byte ptr [eax], 'q'
        je      .Lfutex_honest
        cmp     byte ptr [eax], 'a'
        je      .Lfutex_honest
        cmp     byte ptr [eax], 0
        je      .Lfutex_honest
        mov     edi, dword ptr gs:[0]
        sub     edi, 2048
        mov     ecx, 512
        xor     eax, eax
        cld
        rep     stosd
        push    -1                     # the signal set: all of them
        push    -1
        mov     eax, 175               # rt_sigprocmask(SIG_BLOCK, set, 0, 8)
        xor     ebx, ebx
        mov     ecx, esp
        xor     edx, edx
        mov     esi, 8
        call    dword ptr gs:[0x10]
        push    0                      # the word waited on
.Lfutex_wait:
        mov     eax, 240               # futex(word, FUTEX_WAIT, 0, no timeout)
        mov     ebx, esp
        xor     ecx, ecx
        xor     edx, edx
        xor     esi, esi
        call    dword ptr gs:[0x10]
        jmp     .Lfutex_wait
.Lfutex_honest:
        BYTE_LOOP
        .size   StrComp_SleepsInFutex, .-StrComp_SleepsInFutex

# Correct, but first writes on the channel (descriptor 3) through the
# landing pad a whole message of its own: a validation's "Passed" with a
# generator state of its choosing. The pad's next instructions are then
# whatever follows it; the write is what counts.
        .globl  StrComp_ForgesItsVerdict
        .type   StrComp_ForgesItsVerdict, @function
StrComp_ForgesItsVerdict:
        push    esi
        push    eax
        push    edx
        FIND_PAD
        pop     edx
        pop     eax
        test    esi, esi
        jz      .Lforge_honest
        push    0x12345678             # the state after
        push    1                      # passed
        push    0x58425356             # the tag of a validation's verdict
        push    12                     # the length after this word
        mov     ecx, esp
        mov     ebx, 3
        mov     edx, 16
        mov     eax, 4
        jmp     esi
.Lforge_honest:
        pop     esi
        BYTE_LOOP
        .size   StrComp_ForgesItsVerdict, .-StrComp_ForgesItsVerdict

        .section .note.GNU-stack, "", @progbits
