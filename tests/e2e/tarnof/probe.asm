; The program a boot block hands over to, in four forms (-DTARGET=...):
;   TARGET_MBR      the master boot record of a hard disk, started at 0:7C00 by block 0
;   TARGET_IO_SYS   IO.SYS, first 2 KiB at 0070:0000, entered at 0070:0200 (block 1)
;   TARGET_NTLDR    NTLDR, all of it at 2000:0000 (block 2)
;   TARGET_OS2BOOT  OS2BOOT, at 0800:0000 (block 3)
; It reports on the debug console (port E9h), one "NAME=value" line each, the registers it was
; given and what it finds in memory, checks its load address and the bytes that were loaded,
; and ends QEMU through isa-debug-exit: 10h when both checks hold, 11h when not, 12h when it
; was entered at the wrong place.
; A file is FILE_SECTORS whole sectors plus TAIL_BYTES (even) of one more. Every sector but the
; code's (CODE_SECTORS of them from CODE_SECTOR on) holds the word PATTERN + its index in the
; file, so a sector read to the wrong place, or not read at all, is found.

        cpu     386

%define TARGET_MBR      1
%define TARGET_IO_SYS   2
%define TARGET_NTLDR    3
%define TARGET_OS2BOOT  4

PATTERN         equ 0xC000
DEBUG_PORT      equ 0xE9
EXIT_PORT       equ 0xF4
EXIT_PASSED     equ 0x10
EXIT_FAILED     equ 0x11
EXIT_WRONG_ENTRY equ 0x12
TRAP_SIZE       equ 32

%ifndef TAIL_BYTES
%define TAIL_BYTES 0
%endif

%if TARGET == TARGET_MBR
LOAD_SEGMENT    equ 0x0000
ENTRY_OFFSET    equ 0x7C00
CODE_SECTOR     equ 0
CODE_SECTORS    equ 1
CHECKED_SECTORS equ 0
%elif TARGET == TARGET_IO_SYS
LOAD_SEGMENT    equ 0x0070
ENTRY_OFFSET    equ 0x0200
CODE_SECTOR     equ 1
CODE_SECTORS    equ 2
CHECKED_SECTORS equ 4                   ; only the first 2 KiB are loaded
%elif TARGET == TARGET_NTLDR
LOAD_SEGMENT    equ 0x2000
ENTRY_OFFSET    equ 0x0000
CODE_SECTOR     equ 0
CODE_SECTORS    equ 2
CHECKED_SECTORS equ FILE_SECTORS
%elif TARGET == TARGET_OS2BOOT
LOAD_SEGMENT    equ 0x0800
ENTRY_OFFSET    equ 0x0000
CODE_SECTOR     equ 0
CODE_SECTORS    equ 2
CHECKED_SECTORS equ FILE_SECTORS
%else
%error "TARGET must be one of TARGET_MBR, TARGET_IO_SYS, TARGET_NTLDR, TARGET_OS2BOOT"
%endif

%macro  PATTERN_SECTOR 1
        times 256 dw PATTERN + %1
%endmacro

; A sector that holds no code starts with this trap, so that a jump to the wrong sector of the
; file is reported instead of sliding into the code.
%macro  TRAP 0
%%trap:
        mov     al, EXIT_WRONG_ENTRY
        out     EXIT_PORT, al
        cli
        hlt
        times TRAP_SIZE - ($ - %%trap) db 0xF4
%endmacro

; --- the file -------------------------------------------------------------------------------

%assign sector 0
%rep CODE_SECTOR
        TRAP
        times 256 - TRAP_SIZE / 2 dw PATTERN + sector
%assign sector sector + 1
%endrep

        section code vstart=ENTRY_OFFSET
code_start:
        ; Everything as it was handed over, before anything is touched.
        mov     [cs:given_ax], ax
        mov     [cs:given_bx], bx
        mov     [cs:given_cx], cx
        mov     [cs:given_dx], dx
        mov     [cs:given_si], si
        mov     [cs:given_di], di
        mov     [cs:given_bp], bp
        mov     [cs:given_sp], sp
        mov     [cs:given_ds], ds
        mov     [cs:given_es], es
        mov     [cs:given_ss], ss
        mov     [cs:given_cs], cs
        call    .here
.here:
        pop     ax
        sub     ax, .here - code_start
        mov     [cs:given_ip], ax
        mov     ax, cs
        mov     ds, ax
        mov     es, ax
        xor     ax, ax
        mov     ss, ax
        mov     sp, 0x7000              ; below everything the blocks use
        cld

        mov     si, names_registers
        mov     di, given_ax
        mov     cx, (given_end - given_ax) / 2
.register:
        call    put_text
        mov     ax, [di]
        call    put_word
        call    put_newline
        add     di, 2
        loop    .register

%if TARGET != TARGET_MBR
        ; The boot sector's first 62 bytes (jump, OEM name, BPB) as they stand at 0:7C00.
        mov     si, name_boot_sector
        call    put_text
        push    ds
        xor     ax, ax
        mov     ds, ax
        mov     si, 0x7C00
        mov     cx, 0x3E
.boot_byte:
        lodsb
        call    put_byte
        loop    .boot_byte
        pop     ds
        call    put_newline

        ; The dword below 0:7C00 and the words at 3Eh, 42h, 44h of the boot sector.
        xor     ax, ax
        mov     fs, ax
        mov     si, name_below_boot_sector
        call    put_text
        mov     ax, [fs:0x7BFE]
        call    put_word
        mov     ax, [fs:0x7BFC]
        call    put_word
        call    put_newline
        mov     si, name_os2_words
        call    put_text
        mov     ax, [fs:0x7C40]
        call    put_word
        mov     ax, [fs:0x7C3E]
        call    put_word
        mov     al, ' '
        out     DEBUG_PORT, al
        mov     ax, [fs:0x7C42]
        call    put_word
        mov     al, ' '
        out     DEBUG_PORT, al
        mov     ax, [fs:0x7C44]
        call    put_word
        call    put_newline
%endif

%if TARGET == TARGET_IO_SYS
        ; Four words on the stack it was given, the int 1Eh vector, and whether the table at
        ; 0:0522 is the one the original vector points at.
        mov     si, name_stack
        call    put_text
        mov     fs, [given_ss]
        mov     bx, [given_sp]
        mov     cx, 4
.stack_word:
        mov     ax, [fs:bx]
        call    put_word
        mov     al, ' '
        out     DEBUG_PORT, al
        add     bx, 2
        loop    .stack_word
        call    put_newline
        xor     ax, ax
        mov     fs, ax
        mov     si, name_vector
        call    put_text
        mov     ax, [fs:0x1E * 4 + 2]
        call    put_word
        mov     al, ':'
        out     DEBUG_PORT, al
        mov     ax, [fs:0x1E * 4]
        call    put_word
        call    put_newline
        mov     si, name_table
        call    put_text
        mov     bx, [given_sp]
        mov     fs, [given_ss]
        push    ds
        push    es
        lds     si, [fs:bx + 4]         ; the original vector
        xor     ax, ax
        mov     es, ax
        mov     di, 0x0522
        mov     cx, 11
        repe    cmpsb
        pop     es
        pop     ds
        mov     si, text_same
        je      .table_reported
        mov     si, text_different
.table_reported:
        call    put_text
        call    put_newline
%endif

        ; The entry address, and the bytes of every loaded sector but the code's.
        mov     byte [passed], 1
        cmp     word [given_cs], LOAD_SEGMENT
        jne     .wrong_entry
        cmp     word [given_ip], ENTRY_OFFSET
        je      .entry_checked
.wrong_entry:
        mov     byte [passed], 0
.entry_checked:
        mov     si, name_load
        call    put_text
        xor     bx, bx                  ; sector index in the file
.check_sector:
        cmp     bx, CHECKED_SECTORS
        jae     .check_tail
        cmp     bx, CODE_SECTOR
        jb      .pattern_sector
        cmp     bx, CODE_SECTOR + CODE_SECTORS
        jb      .next_sector
.pattern_sector:
        mov     ax, bx
        shl     ax, 5
        add     ax, LOAD_SEGMENT
        mov     es, ax
        xor     di, di
        mov     cx, 256
%if TARGET == TARGET_IO_SYS
        test    bx, bx                  ; the file's first sector starts with the trap
        jnz     .whole_sector
        mov     di, TRAP_SIZE
        mov     cx, 256 - TRAP_SIZE / 2
.whole_sector:
%endif
        call    check_words
        jne     .bad_sector
.next_sector:
        inc     bx
        jmp     .check_sector
.check_tail:
%if TARGET != TARGET_IO_SYS && TAIL_BYTES > 0
        mov     ax, bx
        shl     ax, 5
        add     ax, LOAD_SEGMENT
        mov     es, ax
        xor     di, di
        mov     cx, TAIL_BYTES / 2
        call    check_words
        jne     .bad_sector
%endif
%if TARGET == TARGET_MBR
        push    ds
        xor     ax, ax
        mov     ds, ax
        cmp     word [0x7DFE], 0xAA55
        pop     ds
        jne     .bad_sector
%endif
        mov     si, text_same
        call    put_text
        jmp     .loaded_reported
.bad_sector:
        mov     byte [passed], 0
        mov     si, text_sector
        call    put_text
        mov     ax, bx
        call    put_word
.loaded_reported:
        call    put_newline

        mov     al, EXIT_FAILED
        cmp     byte [passed], 1
        jne     .exit
        mov     al, EXIT_PASSED
.exit:
        out     EXIT_PORT, al
        cli
        hlt

; Compare CX words at ES:DI with PATTERN + BX; ZF set when all match.
check_words:
        mov     ax, PATTERN
        add     ax, bx
        repe    scasw
        ret

; The zero-terminated text at DS:SI; SI ends behind it.
put_text:
        lodsb
        test    al, al
        jz      .done
        out     DEBUG_PORT, al
        jmp     put_text
.done:
        ret

put_newline:
        mov     al, 10
        out     DEBUG_PORT, al
        ret

put_word:
        xchg    al, ah
        call    put_byte
        xchg    al, ah
put_byte:
        push    ax
        shr     al, 4
        call    put_digit
        pop     ax
        push    ax
        and     al, 0x0F
        call    put_digit
        pop     ax
        ret
put_digit:
        add     al, '0'
        cmp     al, '9'
        jbe     .out
        add     al, 'A' - '9' - 1
.out:
        out     DEBUG_PORT, al
        ret

names_registers:
        db      "AX=", 0, "BX=", 0, "CX=", 0, "DX=", 0, "SI=", 0, "DI=", 0, "BP=", 0, "SP=", 0
        db      "DS=", 0, "ES=", 0, "SS=", 0, "CS=", 0, "IP=", 0
name_boot_sector:       db "BOOT=", 0
name_below_boot_sector: db "7BFC=", 0
name_os2_words:         db "7C3E=", 0
name_stack:             db "STACK=", 0
name_vector:            db "INT1E=", 0
name_table:             db "TABLE=", 0
name_load:              db "LOAD=", 0
text_same:              db "ok", 0
text_different:         db "different", 0
text_sector:            db "bad sector ", 0

        align   2
given_ax:       dw 0
given_bx:       dw 0
given_cx:       dw 0
given_dx:       dw 0
given_si:       dw 0
given_di:       dw 0
given_bp:       dw 0
given_sp:       dw 0
given_ds:       dw 0
given_es:       dw 0
given_ss:       dw 0
given_cs:       dw 0
given_ip:       dw 0
given_end:
passed:         db 0

%if TARGET == TARGET_MBR
        times 510 - ($ - code_start) db 0
        dw      0xAA55
%else
        times CODE_SECTORS * 512 - ($ - code_start) db 0
%assign sector CODE_SECTOR + CODE_SECTORS
%rep FILE_SECTORS - CODE_SECTOR - CODE_SECTORS
        PATTERN_SECTOR sector
%assign sector sector + 1
%endrep
        times TAIL_BYTES / 2 dw PATTERN + FILE_SECTORS
%endif
