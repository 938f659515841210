; A stand-in for a BIOS less tidy than QEMU's: put as the master boot record of the hard disk
; that QEMU boots first, it fills free memory with A5h, loads the boot sector of diskette A:,
; and enters it at 07C0:0000 (not 0:7C00) with every register but DL holding garbage.
; A boot block that relies on zeroed memory, on CS = 0 or on a register the BIOS does not
; promise loses the boot drive or its way here.
; When a boot block later starts the hard disk, this sector runs a second time: it then reports
; the DX it was given on the debug console (port E9h) and ends QEMU through isa-debug-exit
; with 10h.

        cpu     386
        org     0x0600                  ; where it runs once it has moved itself

DEBUG_PORT      equ 0xE9
EXIT_PORT       equ 0xF4
MARK            equ 0x04F0              ; the BIOS data area's inter-application bytes
GARBAGE         equ 0xA5A5

        cli
        mov     [cs:0x7C00 + given_dx - $$], dx
        xor     ax, ax
        mov     ss, ax
        mov     sp, 0x0600
        mov     ds, ax
        mov     es, ax
        mov     si, 0x7C00
        mov     di, 0x0600
        mov     cx, 256
        cld
        rep     movsw
        jmp     0:moved

moved:
        cmp     dword [MARK], "DIRT"
        je      second_run
        mov     dword [MARK], "DIRT"

        ; Garbage from the end of this sector to 0:7C00, and from 0:7E00 to 97DFFh, short of
        ; the BIOS's data at the top of memory.
        mov     al, 0xA5
        mov     di, 0x0800
        mov     cx, 0x7C00 - 0x0800
        rep     stosb
        mov     bx, 0x07E0
.fill:
        mov     es, bx
        xor     di, di
        mov     cx, 0x8000
        rep     stosb
        add     bx, 0x0800
        cmp     bx, 0x9000
        jb      .fill
        sti

        xor     ax, ax
        mov     es, ax
        mov     si, 3
.read:
        mov     ax, 0x0201
        mov     bx, 0x7C00
        mov     cx, 0x0001
        xor     dx, dx                  ; diskette A:
        int     0x13
        jnc     .enter
        xor     ax, ax
        int     0x13
        dec     si
        jnz     .read
        mov     al, 0x11
        out     EXIT_PORT, al

.enter:
        mov     ax, 0x1000
        mov     ds, ax
        mov     es, ax
        mov     ax, GARBAGE
        mov     bx, 0x1234
        mov     cx, GARBAGE
        mov     si, 0x4321
        mov     di, GARBAGE
        mov     bp, GARBAGE
        mov     dx, 0xA500              ; DH garbage, DL = 00h
        jmp     0x07C0:0x0000

second_run:
        mov     si, name_dx
        call    put_text
        mov     ax, [given_dx]
        call    put_word
        mov     al, 10
        out     DEBUG_PORT, al
        mov     al, 0x10
        out     EXIT_PORT, al
        cli
        hlt

put_text:
        lodsb
        test    al, al
        jz      .done
        out     DEBUG_PORT, al
        jmp     put_text
.done:
        ret

put_word:
        mov     cx, 4
.digit:
        rol     ax, 4
        push    ax
        and     al, 0x0F
        add     al, '0'
        cmp     al, '9'
        jbe     .out
        add     al, 'A' - '9' - 1
.out:
        out     DEBUG_PORT, al
        pop     ax
        loop    .digit
        ret

name_dx:        db "DX=", 0
given_dx:       dw 0

        times 510 - ($ - $$) db 0
        dw      0xAA55
