#!/usr/bin/env python3
# Reads one mail message from standard input with Python's own MIME parser and prints its leaf parts, one
# line each: content type, file name (empty when none) and the decoded content in base64, separated by tabs.
import base64
import email
import email.policy
import sys

message = email.message_from_binary_file(sys.stdin.buffer, policy=email.policy.default)
for part in message.walk():
    if part.is_multipart():
        continue
    content = part.get_payload(decode=True) or b""
    name = (part.get_filename() or "").replace("\t", " ")
    print("%s\t%s\t%s" % (part.get_content_type(), name, base64.b64encode(content).decode("ascii")))
