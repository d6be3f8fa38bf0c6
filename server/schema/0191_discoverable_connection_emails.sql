-- People who chose to be discoverable can be found by their connection
-- e-mails: every signed-in user may read those rows (and only those), which is
-- what the connection search asks the table for. Rows of people who are not
-- discoverable stay visible to their owner alone.
CREATE POLICY discoverable_read ON public.user_connection_emails
    FOR SELECT TO authenticated
    USING (EXISTS (
        SELECT 1 FROM public.profiles p
        WHERE p.id = user_connection_emails.user_id AND p.is_discoverable));
