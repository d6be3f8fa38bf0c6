-- An invitation's answer carries no one's address.
--
-- Whoever holds an invitation link may call its accept function. When the
-- link was sent to another account, the answer said to sign in with the
-- invitee's address, and so handed that address to anyone holding the link.
-- It now only says to sign in with the address the invitation went to (the
-- program then speaks of "your email"); an accepted invitation names the
-- item that the caller now shares.

CREATE OR REPLACE FUNCTION private.accept_link(kind text, p_token text) RETURNS jsonb
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    invite public.partner_invites;
BEGIN
    BEGIN
        invite := private.invite_by_token(ARRAY[kind], p_token);
        IF NOT private.invite_is_for_caller(invite)
           AND NOT (invite.status = 'accepted' AND invite.invitee_user_id = auth.uid()) THEN
            RETURN jsonb_build_object('success', true, 'needs_signup', true);
        END IF;
        PERFORM private.accept_invite(invite);
    EXCEPTION WHEN raise_exception THEN
        RETURN jsonb_build_object('success', false, 'error', SQLERRM);
    END;
    RETURN jsonb_build_object('success', true, 'item_id', invite.item_id);
END
$$;
