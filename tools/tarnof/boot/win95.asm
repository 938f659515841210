; Block 1, for a Windows 95 (MS-DOS 7) system diskette: loads the first 2 KiB of IO.SYS to
; 0070:0000 and enters it at 0070:0200 the way an MS-DOS boot sector hands over:
;   DL = boot drive, DI = first cluster of IO.SYS, SS:BP = 0:7C00 (boot sector and BPB),
;   dword [BP-4] = first data sector (hidden sectors included),
;   the diskette parameter table copied to 0:0522 and int 1Eh pointing there, and on the stack
;   (from the top) 0078h, 0000h (where the vector lives) and the original vector's offset and
;   segment, so that the system can put it back.

        cpu     8086
%include "block.inc"
%include "fat12.inc"

%define DATA_START bp - 4
IO_SYS_SEGMENT  equ 0x0070
IO_SYS_SECTORS  equ 4
DPT_COPY        equ 0x0522
DPT_SIZE        equ 11
INT_1E_VECTOR   equ 0x1E * 4

        BLOCK_ENTRY 0x7C00 - 4          ; the dword below 7C00h is [BP-4]

        mov     [bp + bpbDriveNumber], dl
        mov     bx, INT_1E_VECTOR
        lds     si, [bx]
        push    ds
        push    si
        push    ss
        push    bx
        mov     di, DPT_COPY
        mov     cx, DPT_SIZE
        rep     movsb
        push    es
        pop     ds
        mov     word [bx], DPT_COPY
        mov     [bx + 2], cx

        FIND_ROOT_FILE
        mov     ax, [es:di + dirFirstCluster]
        push    ax
        CLUSTER_TO_SECTOR
        mov     bx, IO_SYS_SEGMENT
        mov     es, bx
        mov     cx, IO_SYS_SECTORS
        call    read_sectors
        pop     di
        mov     dl, [bp + bpbDriveNumber]
        jmp     IO_SYS_SEGMENT:0x0200

        READ_SECTORS_ROUTINE
        FAIL_ROUTINE
        PRINT_ROUTINE

file_name:
        db      "IO      SYS"
message_missing:
        db      13, 10, "IO.SYS fehlt", 0
        FAIL_MESSAGES

        BLOCK_END
